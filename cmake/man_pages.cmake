# SPDX-License-Identifier: MIT
# The reference pages as an install lays them out, in ZU_MAN_DIR (man1,
# man3): the page of each routine is made from its family page by
# docs/man/routine_page.sh, so that `man zu_strlcat` opens on zu_strlcat; the
# other pages are copied. ZU_MAN_MADE lists the pages made, which install in
# place of the alias pages of docs/man. Without bash the aliases install.
find_program(ZU_BASH bash)
set(ZU_MAN_DIR ${PROJECT_BINARY_DIR}/man)

function(zu_make_man_pages)
  set(sources ${PROJECT_SOURCE_DIR}/docs/man)
  set(made "")
  set(outputs "")
  file(STRINGS ${sources}/pages.txt pages)
  # What is read here decides the rules: a change to it configures again.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${sources}/pages.txt)
  foreach(page IN LISTS pages)
    string(REGEX REPLACE "^.*\\." "" section ${page})
    set(output ${ZU_MAN_DIR}/man${section}/${page})
    # Make, unlike Ninja, does not make the folder a command writes into.
    file(MAKE_DIRECTORY ${ZU_MAN_DIR}/man${section})
    file(READ ${sources}/${page} head LIMIT 200)
    if(head MATCHES "^\\.so man[0-9]/([^\n]+)")
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${sources}/${page})
      add_custom_command(OUTPUT ${output}
                         COMMAND ${ZU_BASH} ${sources}/routine_page.sh ${sources}/${page} ${output}
                         DEPENDS ${sources}/${page} ${sources}/${CMAKE_MATCH_1}
                                 ${sources}/routine_page.sh ${PROJECT_SOURCE_DIR}/include/zu.h
                         COMMENT "Making the page of ${page} out of ${CMAKE_MATCH_1}")
      list(APPEND made ${page})
    else()
      add_custom_command(OUTPUT ${output}
                         COMMAND ${CMAKE_COMMAND} -E copy ${sources}/${page} ${output}
                         DEPENDS ${sources}/${page})
    endif()
    list(APPEND outputs ${output})
  endforeach()
  add_custom_target(zu_man_pages ALL DEPENDS ${outputs})
  set(ZU_MAN_MADE ${made} PARENT_SCOPE)
endfunction()

set(ZU_MAN_MADE "")
if(ZU_BASH AND EXISTS ${PROJECT_SOURCE_DIR}/docs/man/pages.txt)
  zu_make_man_pages()
endif()
