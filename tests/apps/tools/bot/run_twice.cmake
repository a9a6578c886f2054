# Runs the bot twice with the same arguments (ARGS) and fails unless both reports are the same
# byte for byte; the reports are OUT-1.json and OUT-2.json.
foreach(run 1 2)
  execute_process(COMMAND ${BOT} ${ARGS} --report ${OUT}-${run}.json RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run ${run} failed (${rc})")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}-1.json ${OUT}-2.json
                RESULT_VARIABLE differ)
if(differ)
  message(FATAL_ERROR "the two reports differ: ${OUT}-1.json ${OUT}-2.json")
endif()
message(STATUS "the two reports are the same")
