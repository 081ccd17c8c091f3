# CPack pre-build script: in the .deb the manual page is gzipped, as Debian keeps them.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(page "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/share/man/man1/checker.1")
  # -n leaves the name and time out of the header, so the same page gives the same bytes.
  execute_process(COMMAND gzip -9nf "${page}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip of ${page} failed: ${status}")
  endif()
endif()
