# Run by CPack on the staged files before it packs them: strips the ELF
# files as Debian's dh_strip does, debug information, unneeded symbols of
# the libraries and the compilers' .comment and .note sections.
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(path IN LISTS staged)
  if(IS_SYMLINK "${path}")
    continue()
  endif()
  file(READ "${path}" magic LIMIT 4 HEX)
  if(NOT magic STREQUAL "7f454c46")
    continue()
  endif()
  if(path MATCHES "\\.so(\\.[0-9]+)*$")
    set(how --strip-unneeded)
  else()
    set(how --strip-all)
  endif()
  execute_process(COMMAND strip ${how} --remove-section=.comment --remove-section=.note "${path}"
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "strip failed on ${path}")
  endif()
endforeach()
