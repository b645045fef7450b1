# Pictures and sounds made by the build.
#
# tools/resgen draws every picture of resources/pictures.tsv and writes them,
# with a resource list, to generated/pictures/; rcc turns the list into C++ that
# the shared-services library embeds, so LoadResData reads ":/GIF/<id>". resgen also
# makes the six effects into ${LANYU_COMMON_DIR}/music. The voices go to
# ${LANYU_COMMON_DIR}/tovrex when espeak-ng is installed; without it they are
# left out, and a missing voice simply plays nothing.
set(lanyu_pictures_dir ${CMAKE_BINARY_DIR}/generated/pictures)
set(lanyu_pictures_qrc ${lanyu_pictures_dir}/pictures.qrc)
set(lanyu_pictures_cpp ${CMAKE_BINARY_DIR}/generated/pictures_rcc.cpp)
set(lanyu_manifest ${CMAKE_SOURCE_DIR}/resources/pictures.tsv)
file(GLOB lanyu_resgen_sources ${CMAKE_SOURCE_DIR}/tools/resgen/*.cpp ${CMAKE_SOURCE_DIR}/tools/resgen/*.h)

add_custom_command(
  OUTPUT ${lanyu_pictures_qrc} ${LANYU_COMMON_DIR}/music/majiang.wav
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:resgen>
          --manifest ${lanyu_manifest} --out ${lanyu_pictures_dir} --qrc ${lanyu_pictures_qrc}
          --music ${LANYU_COMMON_DIR}/music
  DEPENDS resgen ${lanyu_manifest} ${lanyu_resgen_sources}
  COMMENT "Drawing the pictures and making the sound effects"
  VERBATIM)

add_custom_command(
  OUTPUT ${lanyu_pictures_cpp}
  COMMAND Qt6::rcc --name lanyu_pictures --no-compress -o ${lanyu_pictures_cpp} ${lanyu_pictures_qrc}
  DEPENDS ${lanyu_pictures_qrc}
  COMMENT "Embedding the pictures"
  VERBATIM)
set_source_files_properties(${lanyu_pictures_cpp} PROPERTIES GENERATED TRUE SKIP_AUTOGEN ON)
target_sources(lanyu_shared PRIVATE ${lanyu_pictures_cpp})

find_program(LANYU_ESPEAK espeak-ng)
if(LANYU_ESPEAK)
  add_custom_command(
    OUTPUT ${LANYU_COMMON_DIR}/tovrex/.made
    COMMAND ${CMAKE_COMMAND} -DESPEAK=${LANYU_ESPEAK} -DOUT=${LANYU_COMMON_DIR}/tovrex
            -P ${CMAKE_SOURCE_DIR}/tools/resgen/voices.cmake
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/resgen/voices.cmake
    COMMENT "Speaking the voices"
    VERBATIM)
  add_custom_target(lanyu_voices ALL DEPENDS ${LANYU_COMMON_DIR}/tovrex/.made)
endif()
