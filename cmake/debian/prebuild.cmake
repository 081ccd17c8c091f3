# CPack pre-build script, for the .deb files: Debian's own files in each package's tree.
# Manual pages are gzipped, as Debian keeps them, and a page that is a link to another becomes
# a link to the gzipped page; each package's documentation folder (the one that holds its
# copyright file) gets the changelog; the checker package gets lintian's overrides.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

function(gzip file)
  # -n leaves the name and time out of the header, so the same file gives the same bytes.
  execute_process(COMMAND gzip -9nf "${file}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip of ${file} failed: ${status}")
  endif()
endfunction()

file(GLOB_RECURSE pages LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*/share/man/man*/*")
foreach(page IN LISTS pages)
  if(IS_SYMLINK "${page}")
    file(READ_SYMLINK "${page}" target)
    file(REMOVE "${page}")
    file(CREATE_LINK "${target}.gz" "${page}.gz" SYMBOLIC)
  else()
    gzip("${page}")
  endif()
endforeach()

file(GLOB_RECURSE copyrights "${CPACK_TEMPORARY_DIRECTORY}/*/share/doc/*/copyright")
foreach(copyright IN LISTS copyrights)
  get_filename_component(folder "${copyright}" DIRECTORY)
  file(COPY_FILE "${CPACK_CHECKER_CHANGELOG}" "${folder}/changelog.Debian")
  gzip("${folder}/changelog.Debian")
  get_filename_component(package "${folder}" NAME)
  if(package STREQUAL "checker")
    get_filename_component(share "${folder}/../.." ABSOLUTE)
    file(INSTALL "${CPACK_CHECKER_OVERRIDES}" DESTINATION "${share}/lintian/overrides"
         RENAME checker)
  endif()
endforeach()
