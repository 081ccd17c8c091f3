# checklib_add_checker(NAME [LEAN] [PROTOCOL native|kattis|testlib|cms] SOURCES...): a checker
# program on checklib, statically linked where the library was built so (CHECKLIB_STATIC, which
# checklib::checklib records), for the cheapest start-up: a judge pays it once per test.
#
#   PROTOCOL is how the judge that runs it calls it and reads its verdict: native (the
#   default), kattis, testlib or cms, as checklib(3) tells.
#
#   By default the checker is a program of the project's own C++: the C library and the C++
#   standard library it is compiled with, exceptions and RTTI as the compiler has them, on
#   checklib::checklib, the library built on that same C library.
#   LEAN builds it as the standard checkers ship: C++ over the C library alone (no C++ library
#   header is found, exceptions and RTTI are off), on musl, on checklib::lean. It needs GCC on
#   Linux and musl's specs file (Debian: musl-tools); a project configured with the musl
#   toolchain of checklib's own build has them in its compiler already.
#
# The installed package carries this file unchanged, so that a checker built on the installed
# library gets the same flags; they are set here and nowhere else.

# The options that link a program statically; with code and read-only data in one segment on
# Linux: one mapping fewer for the kernel to set up and fault in on every run, which is most of
# what a run costs. Also what the pkg-config files give.
function(_checklib_static_link_options result)
  set(options -static)
  if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    list(APPEND options -Wl,-z,noseparate-code)
  endif()
  set(${result} ${options} PARENT_SCOPE)
endfunction()

function(_checklib_link_static target)
  _checklib_static_link_options(options)
  target_link_options(${target} PRIVATE ${options})
endfunction()

# Whether targets of this project can be compiled on musl by flags of their own: GCC building
# for the machine it runs on, with musl's specs file, found as CHECKER_MUSL_SPECS.
function(_checklib_musl_usable result)
  set(usable OFF)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_SYSTEM_NAME STREQUAL "Linux"
     AND NOT CMAKE_CROSSCOMPILING)
    set(CHECKLIB_MUSL_OPTIONAL ON)
    include(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/find-musl.cmake)
    if(CHECKER_MUSL_SPECS)
      set(usable ON)
      set(CHECKER_MUSL_SPECS ${CHECKER_MUSL_SPECS} PARENT_SCOPE)
    endif()
  endif()
  set(${result} ${usable} PARENT_SCOPE)
endfunction()

# What a LEAN checker is built with: the language (C++ without exceptions or RTTI), and what
# builds on musl by flags of its own: musl's specs (found as CHECKER_MUSL_SPECS), which give
# its headers and start files to the compile and the link; the link options, which take none of
# the libraries g++ links by default; and the libraries the program then names itself, after
# every other, musl's C library and libgcc's helpers. Musl's static start-up never
# write-protects the data it would have relocated (RELRO), so keeping that data on a page of
# its own only costs a page fault. Also what the lean pkg-config file gives.
function(_checklib_lean_options language specs link libraries)
  set(${language} -fno-exceptions -fno-rtti PARENT_SCOPE)
  set(${specs} -specs=${CHECKER_MUSL_SPECS} PARENT_SCOPE)
  set(${link} -nodefaultlibs -Wl,-z,norelro PARENT_SCOPE)
  set(${libraries} c gcc PARENT_SCOPE)
endfunction()

# Compiles a target on musl and, for a program, links it there.
function(_checklib_build_on_musl target)
  if(NOT CHECKER_ON_MUSL)
    _checklib_musl_usable(usable)
    if(NOT usable)
      message(FATAL_ERROR
        "${target}: a LEAN checker is built with GCC on Linux, on musl, and none is found here.\n"
        "Install musl (Debian and Ubuntu: apt-get install musl-tools) or name its specs file "
        "with -DCHECKER_MUSL_SPECS=PATH; or build the checker without LEAN, in full C++.")
    endif()
  endif()
  _checklib_lean_options(language specs link libraries)
  target_compile_options(${target} PRIVATE ${language})
  if(CHECKER_ON_MUSL)
    return()  # the compiler of a musl build has the rest already
  endif()
  target_compile_options(${target} PRIVATE ${specs})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    target_link_options(${target} PRIVATE ${specs} ${link})
    target_link_libraries(${target} PRIVATE ${libraries})
  endif()
endfunction()

# The judges' protocols, native first, into ALL, and all but native into OTHERS. A function, as
# a setter's project that adds checklib as a subdirectory calls the functions here from scopes
# that do not see this file's variables.
function(_checklib_protocols all others)
  set(protocols native kattis testlib cms)
  list(SUBLIST protocols 1 -1 rest)
  set(${all} ${protocols} PARENT_SCOPE)
  set(${others} ${rest} PARENT_SCOPE)
endfunction()
_checklib_protocols(CHECKLIB_PROTOCOLS CHECKLIB_OTHER_PROTOCOLS)

# _checklib_protocol(ENTRY PREFIX): a checker in one protocol, ENTRY being NAME:PROTOCOL (NAME
# alone is native), into PREFIX_NAME and PREFIX_PROTOCOL; PREFIX_DEFINITION, the one definition
# its sources see so that the library's header speaks that protocol (CHECKLIB_PROTOCOL_KATTIS
# and so on); and where checklib's own build makes that program, PREFIX_TARGET (NAME-PROTOCOL)
# and PREFIX_FOLDER (PROTOCOL, a folder of the build's top). Native has no definition and no
# folder, and its target is NAME. The one place that decodes an entry and tells native from the
# others.
function(_checklib_protocol entry prefix)
  _checklib_protocols(protocols others)
  string(REPLACE ":" ";" parts "${entry}")
  list(GET parts 0 name)
  list(GET protocols 0 protocol)
  list(LENGTH parts length)
  if(length EQUAL 2)
    list(GET parts 1 protocol)
  endif()
  if(NOT length LESS 3 OR NOT protocol IN_LIST protocols)
    list(JOIN protocols ", " known)
    message(FATAL_ERROR "${entry}: the protocol is one of ${known}, not '${protocol}'")
  endif()
  set(definition "")
  set(target ${name})
  set(folder "")
  if(protocol IN_LIST others)
    string(TOUPPER ${protocol} upper)
    set(definition CHECKLIB_PROTOCOL_${upper})
    set(target ${name}-${protocol})
    set(folder ${protocol})
  endif()
  set(${prefix}_NAME ${name} PARENT_SCOPE)
  set(${prefix}_PROTOCOL ${protocol} PARENT_SCOPE)
  set(${prefix}_DEFINITION ${definition} PARENT_SCOPE)
  set(${prefix}_TARGET ${target} PARENT_SCOPE)
  set(${prefix}_FOLDER ${folder} PARENT_SCOPE)
endfunction()

# Makes the target speak a judge's protocol.
function(_checklib_use_protocol target protocol)
  _checklib_protocol(${target}:${protocol} checker)
  target_compile_definitions(${target} PRIVATE ${checker_DEFINITION})
endfunction()

function(checklib_add_checker name)
  cmake_parse_arguments(PARSE_ARGV 1 checker "LEAN" "PROTOCOL" "")
  if(NOT checker_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "checklib_add_checker(${name}): no source files")
  endif()
  if(NOT checker_PROTOCOL)
    set(checker_PROTOCOL native)
  endif()
  add_executable(${name} ${checker_UNPARSED_ARGUMENTS})
  _checklib_use_protocol(${name} ${checker_PROTOCOL})
  if(checker_LEAN)
    if(NOT TARGET checklib::lean)
      message(FATAL_ERROR "${name}: this checklib has no lean library (checklib::lean), which "
                          "is built where musl is; build the checker without LEAN")
    endif()
    # The musl C library goes last, after the library that calls it.
    target_link_libraries(${name} PRIVATE checklib::lean)
    _checklib_build_on_musl(${name})
    _checklib_link_static(${name})
  else()
    target_link_libraries(${name} PRIVATE checklib::checklib)
    get_target_property(static checklib::checklib CHECKLIB_STATIC)
    if(static)
      _checklib_link_static(${name})
    endif()
  endif()
endfunction()
