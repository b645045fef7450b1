# The phrase lists ship beside the program (GBK, as the client reads them).
add_custom_command(
  OUTPUT ${LANYU_PROGRAM_DIR}/chat.ini
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/resources/chat.ini ${LANYU_PROGRAM_DIR}/chat.ini
  DEPENDS ${CMAKE_SOURCE_DIR}/resources/chat.ini
  COMMENT "Copying the phrase lists"
  VERBATIM)
add_custom_target(lanyu_chat_ini ALL DEPENDS ${LANYU_PROGRAM_DIR}/chat.ini)
