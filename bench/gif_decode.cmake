find_library(LANYU_GIFLIB gif REQUIRED)
target_link_libraries(bench_gif_decode PRIVATE ${LANYU_GIFLIB})
