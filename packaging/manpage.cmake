# Makes the manual page from its template and the program's own --help, so the two never differ:
#   cmake -DPROGRAM=... -DTEMPLATE=... -DOUTPUT=... -DPROJECT_VERSION=... -P manpage.cmake
execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE SQUISH_USAGE RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help failed: ${status}")
endif()
string(STRIP "${SQUISH_USAGE}" SQUISH_USAGE)
# Roff's escapes: a backslash, a minus sign (not a hyphen), a line that would read as a request.
string(REPLACE "\\" "\\e" SQUISH_USAGE "${SQUISH_USAGE}")
string(REPLACE "-" "\\-" SQUISH_USAGE "${SQUISH_USAGE}")
string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" SQUISH_USAGE "${SQUISH_USAGE}")
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
