# Configures, builds and runs one consumer project.
#   -DPROJECT=<dir> -DWORK=<dir> [-DARGS=<extra configure args, ;-list>]
#   [-DPROGRAMS=<programs to run, ;-list; default consumer>]
if(NOT PROGRAMS)
  set(PROGRAMS consumer)
endif()
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${PROJECT} -B ${WORK} -G Ninja ${ARGS}
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK} COMMAND_ERROR_IS_FATAL ANY)
foreach(program IN LISTS PROGRAMS)
  execute_process(COMMAND ${WORK}/${program} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
