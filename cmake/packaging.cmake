# Installation and packages: `cmake --install` and CPack.
#
# Two components. checker: bin/checker and the standard checkers (STANDARD_CHECKERS), each also
# built for every other protocol (CHECKLIB_OTHER_PROTOCOLS) in lib/checker/PROTOCOL/, the
# checkers of one protocol alone (PROTOCOL_CHECKERS) there too, their manual pages and the
# copyright file. dev: the library for writing checkers, checklib: its public headers, the
# static library, the CMake package files and checklib(3).
# Linux: a .deb of each (checker, libchecklib-dev) and a .tar.gz of both. Windows: a .zip of the
# checkers' .exe files with their manuals as text.
# The version and the release date come from CMakeLists.txt alone; the manuals show both, the
# command line neither.

set(CPACK_PACKAGE_NAME checker)
set(CPACK_PACKAGE_VENDOR "Seed 232e9708 maintainers")
set(CPACK_PACKAGE_CONTACT "Seed 232e9708 maintainers <maintainers@users.noreply.c-seed-232e9708.example>")

foreach(name IN LISTS STANDARD_CHECKERS)
  if(NOT TARGET ${name})
    message(FATAL_ERROR "${name} is in STANDARD_CHECKERS but no target of that name exists")
  endif()
endforeach()
# For .ci/package-check, which expects every one of them in every package, in every protocol.
list(JOIN STANDARD_CHECKERS "\n" names)
file(WRITE ${PROJECT_BINARY_DIR}/standard-checkers.txt "${names}")
list(JOIN CHECKLIB_OTHER_PROTOCOLS "\n" names)
# Not checker-protocols.txt: that is the Windows text of its manual page.
file(WRITE ${PROJECT_BINARY_DIR}/other-protocols.txt "${names}")
# The checkers of one protocol alone, as PROTOCOL/NAME, each with a manual page of its own; their
# targets by protocol.
set(protocol_checkers)
set(protocol_pages)
foreach(entry IN LISTS PROTOCOL_CHECKERS)
  _checklib_protocol(${entry} checker)
  list(APPEND protocol_checkers ${checker_FOLDER}/${checker_NAME})
  list(APPEND protocol_pages ${checker_NAME})
  list(APPEND protocol_targets_${checker_PROTOCOL} ${checker_TARGET})
endforeach()
list(JOIN protocol_checkers "\n" names)
file(WRITE ${PROJECT_BINARY_DIR}/protocol-checkers.txt "${names}")
list(TRANSFORM protocol_pages APPEND .1 OUTPUT_VARIABLE pages)

foreach(page checker.1 checker-run.1 checker-standard.1 checker-protocols.1 ${pages} checklib.3)
  configure_file(${PROJECT_SOURCE_DIR}/doc/${page}.in ${PROJECT_BINARY_DIR}/${page} @ONLY)
endforeach()

# On Windows CMAKE_INSTALL_BINDIR is the archive's top. The standard checkers of every other
# protocol keep their names, each protocol in a folder of its own.
install(TARGETS checker checker-run ${STANDARD_CHECKERS} RUNTIME COMPONENT checker)
foreach(protocol IN LISTS CHECKLIB_OTHER_PROTOCOLS)
  set(targets)
  foreach(name IN LISTS STANDARD_CHECKERS)
    _checklib_protocol(${name}:${protocol} checker)
    list(APPEND targets ${checker_TARGET})
  endforeach()
  list(APPEND targets ${protocol_targets_${protocol}})
  install(TARGETS ${targets} RUNTIME DESTINATION lib/checker/${checker_FOLDER} COMPONENT checker)
endforeach()
# Each judge's kit of the checkers, in lib/checker/kits/ (the Windows .zip has the programs alone).
if(NOT WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/kits.cmake)
endif()

# The library and its CMake package: find_package(checklib) gives checklib::checklib (on the
# system's C library), checklib::lean (on musl, where it was built) and checklib_add_checker.
# Each build of the library has its own export file, checklib-full-targets.cmake or
# checklib-lean-targets.cmake, since the release build's full one comes from a second project.
set(config_dir ${CMAKE_INSTALL_LIBDIR}/cmake/checklib)
include(${CMAKE_CURRENT_LIST_DIR}/library-install.cmake)
if(TARGET checklib_lean)
  install(TARGETS checklib_lean EXPORT checklib-lean ARCHIVE COMPONENT dev)
  install(EXPORT checklib-lean NAMESPACE checklib:: FILE checklib-lean-targets.cmake
          DESTINATION ${config_dir} COMPONENT dev)
  checklib_install_pkg_config(lean)
endif()
# The second project's install rules are its library's alone.
if(FULL_LIBRARY_DIR)
  install(SCRIPT ${FULL_LIBRARY_DIR}/cmake_install.cmake COMPONENT dev)
endif()
# musl's specs are looked for on the setter's machine, for a LEAN checker.
if(TARGET checklib::lean)
  install(FILES ${PROJECT_SOURCE_DIR}/cmake/find-musl.cmake DESTINATION ${config_dir}
          COMPONENT dev)
  set(CPACK_DEBIAN_DEV_PACKAGE_RECOMMENDS musl-tools)
endif()
# The single header: beside the headers (#include <checklib/checklib.hpp>) and, on Windows, at
# the top of the .zip, for a checker compiled from one file with nothing installed.
if(WIN32)
  install(FILES ${CHECKLIB_SINGLE_HEADER} DESTINATION . COMPONENT checker)
else()
  install(FILES ${CHECKLIB_SINGLE_HEADER} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/checklib
          COMPONENT dev)
endif()
# A library compiled with a cross toolchain (MinGW-w64's) is for that toolchain alone, so a
# checker on it must be configured with the same one; the package carries a copy. The musl
# toolchain is no such case: its library is checklib::lean, which checklib_add_checker builds
# on by flags of its own.
set(CHECKLIB_TOOLCHAIN_SHA256 "")
if(CMAKE_TOOLCHAIN_FILE AND NOT CHECKER_ON_MUSL)
  file(SHA256 ${CMAKE_TOOLCHAIN_FILE} CHECKLIB_TOOLCHAIN_SHA256)
  install(FILES ${CMAKE_TOOLCHAIN_FILE} DESTINATION ${config_dir} RENAME toolchain.cmake
          COMPONENT dev)
endif()
file(RELATIVE_PATH CHECKLIB_CONFIG_TO_INCLUDE /${config_dir} /${CMAKE_INSTALL_INCLUDEDIR})
configure_file(${PROJECT_SOURCE_DIR}/cmake/checklibConfig.cmake.in
               ${PROJECT_BINARY_DIR}/checklibConfig.cmake @ONLY)
include(CMakePackageConfigHelpers)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/checklibConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/checklibConfig.cmake
              ${PROJECT_BINARY_DIR}/checklibConfigVersion.cmake
              ${PROJECT_SOURCE_DIR}/cmake/checklib-checker.cmake
        DESTINATION ${config_dir} COMPONENT dev)

if(WIN32)
  # Windows has no man, so the package carries the pages as they would show on a terminal.
  set(texts checker checker-run)
  if(STANDARD_CHECKERS)
    list(APPEND texts checker-standard checker-protocols ${protocol_pages})
  endif()
  find_program(GROFF_EXECUTABLE groff)
  if(GROFF_EXECUTABLE)
    foreach(page IN LISTS texts)
      add_custom_command(
        OUTPUT ${PROJECT_BINARY_DIR}/${page}.txt
        COMMAND ${CMAKE_COMMAND} -DGROFF=${GROFF_EXECUTABLE} -DPAGE=${PROJECT_BINARY_DIR}/${page}.1
                -DTEXT=${PROJECT_BINARY_DIR}/${page}.txt -P ${PROJECT_SOURCE_DIR}/cmake/render-manual.cmake
        DEPENDS ${PROJECT_BINARY_DIR}/${page}.1 ${PROJECT_SOURCE_DIR}/cmake/render-manual.cmake
        COMMENT "Rendering the manual page ${page} as text")
      list(APPEND rendered ${PROJECT_BINARY_DIR}/${page}.txt)
    endforeach()
    add_custom_target(manual ALL DEPENDS ${rendered})
    install(FILES ${rendered} DESTINATION . COMPONENT checker)
  else()
    message(WARNING "groff not found: the Windows package will not hold the manuals")
  endif()
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt COMPONENT checker)
  # The checkers alone, in one archive.
  set(CPACK_GENERATOR ZIP)
  set(CPACK_COMPONENTS_ALL checker)
  set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
  set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
else()
  install(FILES ${PROJECT_BINARY_DIR}/checker.1 ${PROJECT_BINARY_DIR}/checker-run.1
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT checker)
  # One page for all standard checkers; each one's own name is a link to it.
  if(STANDARD_CHECKERS)
    set(links ${PROJECT_BINARY_DIR}/manual-links)
    file(REMOVE_RECURSE ${links})
    file(MAKE_DIRECTORY ${links})
    set(pages ${PROJECT_BINARY_DIR}/checker-standard.1 ${PROJECT_BINARY_DIR}/checker-protocols.1)
    foreach(page IN LISTS protocol_pages)
      list(APPEND pages ${PROJECT_BINARY_DIR}/${page}.1)
    endforeach()
    foreach(name IN LISTS STANDARD_CHECKERS)
      file(CREATE_LINK checker-standard.1 ${links}/${name}.1 SYMBOLIC)
      list(APPEND pages ${links}/${name}.1)
    endforeach()
    install(FILES ${pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT checker)
  endif()
  install(FILES ${PROJECT_BINARY_DIR}/checklib.3 DESTINATION ${CMAKE_INSTALL_MANDIR}/man3
          COMPONENT dev)

  # The copyright file, as Debian keeps it, in each package's documentation folder.
  file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
  string(REGEX REPLACE "^[^\n]*\n\n" "" license "${license}")  # the title
  string(REGEX REPLACE "\n\n" "\n.\n" license "${license}")
  string(REGEX REPLACE "\n$" "" license "${license}")
  string(REPLACE "\n" "\n " license " ${license}")
  configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/copyright.in ${PROJECT_BINARY_DIR}/copyright
                 @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/checker
          COMPONENT checker)
  install(FILES ${PROJECT_BINARY_DIR}/copyright
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/libchecklib-dev COMPONENT dev)

  # The Debian changelog, dated as the release. Both forms of the date are written by hand, so
  # they are held to the same day here.
  string(REGEX MATCH "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$" date "${RELEASE_DATE}")
  if(date)
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    math(EXPR index "${CMAKE_MATCH_2} - 1")
    math(EXPR day "${CMAKE_MATCH_3}")
    list(GET months ${index} month)
    set(day "${day} ${month} ${CMAKE_MATCH_1}")
  endif()
  if(NOT RELEASE_DATE_RFC2822 MATCHES "^(Mon|Tue|Wed|Thu|Fri|Sat|Sun), ${day} 00:00:00 \\+0000$")
    message(FATAL_ERROR "RELEASE_DATE_RFC2822 (${RELEASE_DATE_RFC2822}) is not RELEASE_DATE "
                        "(${RELEASE_DATE}) as `date -R -d ${RELEASE_DATE} -u` writes it")
  endif()
  set(DEBIAN_REVISION 1)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/changelog.in
                 ${PROJECT_BINARY_DIR}/changelog.Debian @ONLY)

  set(CPACK_GENERATOR DEB TGZ)
  set(CPACK_COMPONENTS_ALL checker dev)
endif()

# Each .deb's description begins with a summary line of its own. CPack puts this one before it
# unless it is CPack's own default, which it is made here.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CMAKE_PROJECT_NAME} built using CMake")
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_GENERATOR "")

# A .deb of each component, installing under /usr, CPack's prefix for it; the files are named
# as Debian names them. The .tar.gz and the .zip stay one archive each.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${DEBIAN_REVISION})
set(CPACK_DEBIAN_PACKAGE_SOURCE checker)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_CHECKER_PACKAGE_NAME checker)
set(CPACK_DEBIAN_CHECKER_PACKAGE_SECTION utils)
string(CONCAT CPACK_COMPONENT_CHECKER_DESCRIPTION
  "${PROJECT_DESCRIPTION}\n"
  "A judging system runs checker once per test with the test's input file, the\n"
  "contestant's output and the jury's answer. It compares the first line of the\n"
  "output with the first line of the answer, ignoring the case of the Russian\n"
  "letters of code page 866, and reports the verdict on the console, in an\n"
  "optional three-line result file and as its exit status. The standard\n"
  "checkers beside it compare by the same protocol token by token, as integers,\n"
  "as real numbers, as yes or no, or line by line.")
set(CPACK_DEBIAN_DEV_PACKAGE_NAME libchecklib-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_SUGGESTS "cmake (>= 3.25), g++")
string(CONCAT CPACK_COMPONENT_DEV_DESCRIPTION
  "Library for writing checkers for programming contests\n"
  "checklib gives a checker the protocol of checker: the command line, the\n"
  "check files read as byte streams with one byte of look-ahead, the verdict\n"
  "texts in code page 866 with their colours, the three-line result file and\n"
  "the exit statuses. This package holds its headers, the static library, the\n"
  "CMake package (find_package(checklib), checklib_add_checker), the pkg-config\n"
  "files (checklib, checklib-lean) and checklib(3).")
# A statically linked checker needs no libraries; a dynamic one gets its dependencies worked out.
if(NOT CHECKER_STATIC)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
# Debian's own files (gzipped manual pages, the changelog, lintian's overrides) go into the .deb
# alone; the plain install and the .tar.gz keep the pages as they are.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/debian/prebuild.cmake)
set(CPACK_CHECKER_CHANGELOG ${PROJECT_BINARY_DIR}/changelog.Debian)
set(CPACK_CHECKER_OVERRIDES ${PROJECT_SOURCE_DIR}/cmake/debian/lintian-overrides)
set(CPACK_CHECKER_OBJCOPY ${CMAKE_OBJCOPY})

include(CPack)
