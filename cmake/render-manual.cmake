# Renders the manual page as plain UTF-8 text for Windows, where there is no man:
#   cmake -DGROFF=groff -DPAGE=checker.1 -DTEXT=checker.txt -P render-manual.cmake
# No bold or underline by overstriking, CR LF line ends and a byte order mark, so that
# Notepad and the console's `type` show it as it is meant. Any warning fails the build.
execute_process(
  COMMAND ${GROFF} -k -man -Tutf8 -ww -P-cbou ${PAGE}
  OUTPUT_VARIABLE text
  ERROR_VARIABLE warnings
  RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "groff could not render ${PAGE} cleanly (${status}):\n${warnings}")
endif()
string(REPLACE "\n" "\r\n" text "${text}")
string(ASCII 239 187 191 byte_order_mark)
file(WRITE ${TEXT} "${byte_order_mark}${text}")
