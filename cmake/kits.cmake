# The kits: the checkers of each judge packaged as that judge takes them, so that an operator
# copies or uploads one as it is. Made in kits/ of the build tree from this build's checkers and
# the single header, and installed in lib/checker/kits/ (programs stay out of share/):
#
#   problem-package/NAME/    build and run, run being the prebuilt checker: an output_validators/
#                            folder of a problem package (problemtools, Kattis)
#   problem-package/source/  checker.cc and checklib.hpp: a setter's validator, compiled by the judge
#   domjudge/NAME.zip        problem-package/NAME/ zipped: a compare executable
#   domjudge/source.zip      problem-package/source/ with a build script that compiles it
#   cms/NAME/checker         the prebuilt checker, named as CMS names the manager
#   cms/source/              checker.cc and checklib.hpp, to be compiled by the operator
#   polygon/source/          checker.cc and checklib.hpp, uploaded as they are
#
# NAME is each standard checker and each checker of that protocol alone (PROTOCOL_CHECKERS).
# checker-protocols(1) tells how each judge takes its kit. The zips keep the scripts' modes and
# are dated as the release, so that the same build gives the same bytes.
set(KITS_DIR ${PROJECT_BINARY_DIR}/kits)
set(kit_sources ${PROJECT_SOURCE_DIR}/kits)
# What was made before is made anew, so that no checker left out of the lists stays in a kit.
file(REMOVE_RECURSE ${KITS_DIR} ${PROJECT_BINARY_DIR}/kit-staging)
# Every file of the kits, relative to KITS_DIR, for the tests and .ci/package-check.
set(KIT_FILES)
set(kit_outputs)

# The prebuilt checkers of a protocol, by name: every standard one and those of it alone.
function(_kit_checkers protocol out)
  set(names ${STANDARD_CHECKERS})
  foreach(entry IN LISTS PROTOCOL_CHECKERS)
    _checklib_protocol(${entry} checker)
    if(checker_PROTOCOL STREQUAL protocol)
      list(APPEND names ${checker_NAME})
    endif()
  endforeach()
  set(${out} ${names} PARENT_SCOPE)
endfunction()

# A copy of a checker without its symbols or the compilers' notes, as a package ships it.
function(_kit_program target destination)
  get_filename_component(folder ${destination} DIRECTORY)
  add_custom_command(OUTPUT ${destination}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${CMAKE_STRIP} --remove-section=.comment -o ${destination} $<TARGET_FILE:${target}>
    DEPENDS ${target} VERBATIM)
endfunction()

# A setter's source for a protocol: the template with the protocol's definition, and the header.
function(_kit_source folder macro judges how)
  set(KIT_PROTOCOL_MACRO ${macro})
  set(KIT_JUDGES ${judges})
  set(KIT_BUILD ${how})
  configure_file(${kit_sources}/checker.cc.in ${folder}/checker.cc @ONLY)
  add_custom_command(OUTPUT ${folder}/checklib.hpp
    COMMAND ${CMAKE_COMMAND} -E copy ${CHECKLIB_SINGLE_HEADER} ${folder}/checklib.hpp
    DEPENDS ${CHECKLIB_SINGLE_HEADER} VERBATIM)
endfunction()

# A zip of the named files of a folder, at its top.
function(_kit_zip zip folder)
  get_filename_component(zip_folder ${zip} DIRECTORY)
  list(TRANSFORM ARGN PREPEND ${folder}/ OUTPUT_VARIABLE files)
  add_custom_command(OUTPUT ${zip}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${zip_folder}
    COMMAND ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip --mtime=${RELEASE_DATE} ${ARGN}
    WORKING_DIRECTORY ${folder}
    DEPENDS ${files} VERBATIM)
endfunction()

# A kit's build script, its mode kept.
function(_kit_script source folder)
  file(MAKE_DIRECTORY ${folder})
  file(COPY_FILE ${source} ${folder}/build)
endfunction()

# Problem packages and DOMjudge: the kattis protocol's checkers, run by a build script's check.
_kit_checkers(kattis KIT_CHECKERS_kattis)
foreach(name IN LISTS KIT_CHECKERS_kattis)
  set(folder ${KITS_DIR}/problem-package/${name})
  _checklib_protocol(${name}:kattis checker)
  _kit_program(${checker_TARGET} ${folder}/run)
  _kit_script(${kit_sources}/build-prebuilt.sh ${folder})
  _kit_zip(${KITS_DIR}/domjudge/${name}.zip ${folder} build run)
  list(APPEND kit_outputs ${folder}/run ${KITS_DIR}/domjudge/${name}.zip)
  list(APPEND KIT_FILES problem-package/${name}/build problem-package/${name}/run
                        domjudge/${name}.zip)
endforeach()
set(folder ${KITS_DIR}/problem-package/source)
_kit_source(${folder} CHECKLIB_PROTOCOL_KATTIS "a problem package"
            "Copy the folder into\n// output_validators/: the judge compiles it.")
set(staging ${PROJECT_BINARY_DIR}/kit-staging/domjudge-source)
_kit_source(${staging} CHECKLIB_PROTOCOL_KATTIS "DOMjudge"
            "DOMjudge compiles it\n// by the script build beside it.")
_kit_script(${kit_sources}/build-source.sh ${staging})
_kit_zip(${KITS_DIR}/domjudge/source.zip ${staging} build checker.cc checklib.hpp)
list(APPEND kit_outputs ${folder}/checklib.hpp ${KITS_DIR}/domjudge/source.zip)
list(APPEND KIT_FILES problem-package/source/checker.cc problem-package/source/checklib.hpp
                      domjudge/source.zip)

# CMS: the cms protocol's checkers, each as the manager named checker.
_kit_checkers(cms KIT_CHECKERS_cms)
foreach(name IN LISTS KIT_CHECKERS_cms)
  _checklib_protocol(${name}:cms checker)
  _kit_program(${checker_TARGET} ${KITS_DIR}/cms/${name}/checker)
  list(APPEND kit_outputs ${KITS_DIR}/cms/${name}/checker)
  list(APPEND KIT_FILES cms/${name}/checker)
endforeach()
set(folder ${KITS_DIR}/cms/source)
_kit_source(${folder} CHECKLIB_PROTOCOL_CMS "CMS"
            "Compile it with\n// `g++ -O2 -std=gnu++17 -static -o checker checker.cc` and upload checker as the manager.")
list(APPEND kit_outputs ${folder}/checklib.hpp)
list(APPEND KIT_FILES cms/source/checker.cc cms/source/checklib.hpp)

# Polygon compiles the checker from its one file, the header uploaded beside it.
set(folder ${KITS_DIR}/polygon/source)
_kit_source(${folder} CHECKLIB_PROTOCOL_TESTLIB "Polygon"
            "Upload it as the\n// problem's checker, and checklib.hpp as a resource file.")
list(APPEND kit_outputs ${folder}/checklib.hpp)
list(APPEND KIT_FILES polygon/source/checker.cc polygon/source/checklib.hpp)

add_custom_target(kits ALL DEPENDS ${kit_outputs})
install(DIRECTORY ${KITS_DIR}/ DESTINATION lib/checker/kits USE_SOURCE_PERMISSIONS
        COMPONENT checker)
list(JOIN KIT_FILES "\n" names)
file(WRITE ${PROJECT_BINARY_DIR}/kit-files.txt "${names}")
