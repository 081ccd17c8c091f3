# Installation and packages: `cmake --install` and CPack.
#
# Linux: bin/checker and share/man/man1/checker.1 under the prefix; a .deb that installs into
# /usr and a .tar.gz. Windows: a .zip holding checker.exe and the manual rendered as text.
# The version comes from project() alone; the manual shows it, the command line never does.

include(GNUInstallDirs)

configure_file(${PROJECT_SOURCE_DIR}/doc/checker.1.in ${PROJECT_BINARY_DIR}/checker.1 @ONLY)

if(WIN32)
  install(TARGETS checker RUNTIME DESTINATION .)

  # Windows has no man, so the package carries the page as it would show on a terminal.
  find_program(GROFF_EXECUTABLE groff)
  if(GROFF_EXECUTABLE)
    add_custom_command(
      OUTPUT ${PROJECT_BINARY_DIR}/checker.txt
      COMMAND ${CMAKE_COMMAND} -DGROFF=${GROFF_EXECUTABLE} -DPAGE=${PROJECT_BINARY_DIR}/checker.1
              -DTEXT=${PROJECT_BINARY_DIR}/checker.txt -P ${PROJECT_SOURCE_DIR}/cmake/render-manual.cmake
      DEPENDS ${PROJECT_BINARY_DIR}/checker.1 ${PROJECT_SOURCE_DIR}/cmake/render-manual.cmake
      COMMENT "Rendering the manual as text")
    add_custom_target(manual ALL DEPENDS ${PROJECT_BINARY_DIR}/checker.txt)
    install(FILES ${PROJECT_BINARY_DIR}/checker.txt DESTINATION .)
  else()
    message(WARNING "groff not found: the Windows package will not hold the manual")
  endif()
  set(CPACK_GENERATOR ZIP)
else()
  install(TARGETS checker RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${PROJECT_BINARY_DIR}/checker.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  set(CPACK_GENERATOR DEB TGZ)
endif()

set(CPACK_PACKAGE_NAME checker)
set(CPACK_PACKAGE_VENDOR "Seed 232e9708 maintainers")
set(CPACK_PACKAGE_CONTACT "Seed 232e9708 maintainers <maintainers@users.noreply.c-seed-232e9708.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "A judging system runs checker once per test with the test's input file, the\n"
  "contestant's output and the jury's answer. It compares the first line of the\n"
  "output with the first line of the answer, ignoring the case of the Russian\n"
  "letters of code page 866, and reports the verdict on the console, in an\n"
  "optional three-line result file and as its exit status.")
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_GENERATOR "")

# The .deb installs under /usr, CPack's prefix for it; its file is named as Debian names them.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# A statically linked checker needs no libraries; a dynamic one gets its dependencies worked out.
if(NOT CHECKER_STATIC)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
# Debian keeps manual pages compressed; the plain install and the .tar.gz keep them as they are.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/compress-manual.cmake)

include(CPack)
