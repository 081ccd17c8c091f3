# checklib.hpp: the library in one header, for a checker of one source file that a judge
# compiles with its own command. Made from the library's own files at every build, by
# cmake/single_header.py, so that it is never edited nor kept a second time. The public headers
# are checklib's FILE_SET; the sources are CHECKLIB_SOURCES, and both systems' platform files
# (PLATFORM_SOURCES_POSIX, PLATFORM_SOURCES_WINDOWS), each system's under its own #if.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(CHECKLIB_SINGLE_HEADER ${PROJECT_BINARY_DIR}/checklib.hpp)
get_target_property(public_headers checklib HEADER_SET)
set(generator ${CMAKE_CURRENT_LIST_DIR}/single_header.py)
add_custom_command(
  OUTPUT ${CHECKLIB_SINGLE_HEADER}
  COMMAND Python3::Interpreter ${generator} --root ${PROJECT_SOURCE_DIR}
          --output ${CHECKLIB_SINGLE_HEADER} --depfile ${CHECKLIB_SINGLE_HEADER}.d
          --version ${PROJECT_VERSION} --headers ${public_headers} --sources ${CHECKLIB_SOURCES}
          --posix ${PLATFORM_SOURCES_POSIX} --windows ${PLATFORM_SOURCES_WINDOWS}
  DEPENDS ${generator} ${public_headers} ${CHECKLIB_SOURCES} ${PLATFORM_SOURCES_POSIX}
          ${PLATFORM_SOURCES_WINDOWS}
  DEPFILE ${CHECKLIB_SINGLE_HEADER}.d
  COMMENT "Making the library's single header, checklib.hpp"
  VERBATIM)
add_custom_target(single_header ALL DEPENDS ${CHECKLIB_SINGLE_HEADER})
