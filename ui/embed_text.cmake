# Writes OUTPUT, a C++ source that defines the string NAME holding the bytes of
# INPUT, every byte escaped.
file(READ "${INPUT}" bytes HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" bytes "${bytes}")
file(WRITE "${OUTPUT}" "extern const char ${NAME}[];\nconst char ${NAME}[] = \"${bytes}\";\n")
