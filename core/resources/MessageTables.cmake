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

# The names of message IDs: a header generated from message-names.tsv, at the ground floor
# (core/util) because every layer names its messages. It is a by-product of a stamp and is
# rewritten only when it changes, so editing the names file recompiles only what it changes.
set(VARNIK_MESSAGE_NAMES_TSV ${CMAKE_CURRENT_LIST_DIR}/message-names.tsv)
set(VARNIK_MESSAGE_IDS_H ${CMAKE_CURRENT_BINARY_DIR}/generated/include/core/util/MessageIds.h)
set(VARNIK_MESSAGE_IDS_STAMP ${CMAKE_CURRENT_BINARY_DIR}/generated/MessageIds.stamp)
add_custom_command(
  OUTPUT ${VARNIK_MESSAGE_IDS_STAMP}
  BYPRODUCTS ${VARNIK_MESSAGE_IDS_H}
  COMMAND ${CMAKE_COMMAND} -DNAMES=${VARNIK_MESSAGE_NAMES_TSV} -DOUTPUT=${VARNIK_MESSAGE_IDS_H}
          -P ${CMAKE_CURRENT_LIST_DIR}/MessageIds.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${VARNIK_MESSAGE_IDS_STAMP}
  DEPENDS ${VARNIK_MESSAGE_NAMES_TSV} ${CMAKE_CURRENT_LIST_DIR}/MessageIds.cmake
          ${CMAKE_CURRENT_LIST_DIR}/../GeneratedIdHeader.cmake
  COMMENT "Writing the message-ID names"
  VERBATIM)
add_custom_target(varnik_message_ids DEPENDS ${VARNIK_MESSAGE_IDS_STAMP})
add_dependencies(varnik_core varnik_message_ids)
target_include_directories(varnik_core PUBLIC ${CMAKE_CURRENT_BINARY_DIR}/generated/include)
