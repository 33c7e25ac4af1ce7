# Turns the message data file into a C++ source holding its bytes, so the executable
# carries its texts without reading anything at run time.
file(READ ${INPUT} HEX_CONTENT HEX)
string(LENGTH "${HEX_CONTENT}" HEX_LENGTH)
math(EXPR BYTE_COUNT "${HEX_LENGTH} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," BYTES "${HEX_CONTENT}")
file(WRITE ${OUTPUT}
"// Generated from core/resources/messages.tsv; do not edit.\n"
"#include <cstddef>\n#include <string_view>\n"
"namespace varnik {\n"
"namespace { const unsigned char kMessageData[] = {${BYTES} 0}; }\n"
"std::string_view EmbeddedMessageData() {\n"
"  return {reinterpret_cast<const char*>(kMessageData), ${BYTE_COUNT}};\n"
"}\n}\n")
