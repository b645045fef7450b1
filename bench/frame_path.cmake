# Plays the sample hand built by the tests' frame builders.
if(TARGET lanyu_test_peers)
  target_link_libraries(bench_frame_path PRIVATE lanyu_test_peers)
  target_include_directories(bench_frame_path PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
else()
  set_target_properties(bench_frame_path PROPERTIES EXCLUDE_FROM_ALL ON)
endif()
