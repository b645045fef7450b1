# The reference MD5 that the client's own is measured against.
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
target_link_libraries(bench_md5 PRIVATE OpenSSL::Crypto)
