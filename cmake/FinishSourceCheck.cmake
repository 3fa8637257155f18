# The end of a check over source files: fails with `heading`, the faults one a line and `advice` when there
# are faults, and otherwise touches STAMP (when set) so that the build runs the check again only on change.
function(finish_source_check faults heading advice)
    if(faults)
        list(JOIN faults "\n" report)
        message(FATAL_ERROR "${heading}\n${report}\n${advice}")
    endif()
    if(DEFINED STAMP)
        file(TOUCH ${STAMP})
    endif()
endfunction()
