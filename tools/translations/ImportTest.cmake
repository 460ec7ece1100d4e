# Runs the import on a copy of a small source: new terms are appended in the source's columns, known ones
# keep their texts, a second run changes nothing, and a table with a header is refused.
set(dir ${WORK}/translations-import)
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir})
file(WRITE ${dir}/source.txt "Key\tEnglish\tGerman\nTAP_TO_PLAY\tTap to play\tTippen\n")
file(WRITE ${dir}/table.txt "TAP_TO_PLAY\tChanged\tGeändert\nNEW_TERM\tNew\tNeu\textra\n")
set(expected "Key\tEnglish\tGerman\nTAP_TO_PLAY\tTap to play\tTippen\nNEW_TERM\tNew\tNeu\n")

foreach(run 1 2)
    execute_process(COMMAND ${TOOL} import ${dir}/table.txt --source ${dir}/source.txt --data-dir ${dir}/data
                            --key NEW_TERM
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_QUIET)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "run ${run}: exit ${status}: ${out}")
    endif()
    file(READ ${dir}/source.txt written)
    if(NOT written STREQUAL expected)
        message(FATAL_ERROR "run ${run}: the source reads\n${written}")
    endif()
    math(EXPR added "2 - ${run}")
    if(NOT out MATCHES "\"added\":${added},")
        message(FATAL_ERROR "run ${run}: ${out}")
    endif()
endforeach()

execute_process(COMMAND ${TOOL} import ${dir}/source.txt --source ${dir}/source.txt
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
if(status EQUAL 0)
    message(FATAL_ERROR "a table with a header was imported")
endif()
