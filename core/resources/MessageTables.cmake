# The message tables: a host tool built on the core library compiles messages.tsv into the five
# message table resources (class streams) and writes them as a C++ source. They are embedded
# by the library varnik_messages, which executables link beside varnik_core: the tool links
# varnik_core, so the tables cannot be part of it.
add_executable(MessageTableCompiler ${CMAKE_CURRENT_LIST_DIR}/MessageTableCompiler.cpp)
target_link_libraries(MessageTableCompiler PRIVATE varnik_core)
target_compile_options(MessageTableCompiler PRIVATE ${VARNIK_WARNINGS})

set(VARNIK_MESSAGES_TSV ${CMAKE_CURRENT_LIST_DIR}/messages.tsv)
set(VARNIK_MESSAGE_TABLES_CPP ${CMAKE_CURRENT_BINARY_DIR}/generated/EmbeddedMessageTables.cpp)
set(VARNIK_MESSAGE_TABLES_STAMP ${CMAKE_CURRENT_BINARY_DIR}/generated/EmbeddedMessageTables.stamp)
# The tool rewrites the source only when its content changes; the source is a by-product of a
# stamp, so a rebuilt tool with the same tables compiles nothing again.
add_custom_command(
  OUTPUT ${VARNIK_MESSAGE_TABLES_STAMP}
  BYPRODUCTS ${VARNIK_MESSAGE_TABLES_CPP}
  COMMAND MessageTableCompiler ${VARNIK_MESSAGES_TSV} ${VARNIK_MESSAGE_TABLES_CPP}
  COMMAND ${CMAKE_COMMAND} -E touch ${VARNIK_MESSAGE_TABLES_STAMP}
  DEPENDS ${VARNIK_MESSAGES_TSV} MessageTableCompiler
  COMMENT "Compiling the message tables"
  VERBATIM)

add_library(varnik_messages STATIC
  ${CMAKE_CURRENT_LIST_DIR}/MessageTableResources.cpp
  ${VARNIK_MESSAGE_TABLES_CPP}
  ${VARNIK_MESSAGE_TABLES_STAMP})
target_link_libraries(varnik_messages PUBLIC varnik_core)
target_compile_options(varnik_messages PRIVATE ${VARNIK_WARNINGS})
