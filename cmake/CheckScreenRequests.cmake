# Fails when a screen sends a view model's request itself instead of through ScreenActions, which is where a
# failed load is told once and never drawn.
#
#   cmake -DFILES=listfile -DSOURCE_ROOT=src [-DSTAMP=file] -P CheckScreenRequests.cmake
#
# FILES names a file holding the screens' sources, one path a line. Only app/view/ScreenActions.cpp may call
# `request(` or `uploadKycImages(` on a view model.

cmake_minimum_required(VERSION 3.25)

foreach(required FILES SOURCE_ROOT)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "CheckScreenRequests: ${required} is not set")
    endif()
endforeach()

set(sender "(->|[]A-Za-z0-9_)]\\.)(request|uploadKycImages)[ \t]*\\(")
file(STRINGS ${FILES} sources)
get_filename_component(root ${SOURCE_ROOT} ABSOLUTE)
set(faults)
foreach(source IN LISTS sources)
    file(RELATIVE_PATH shown ${root} ${source})
    if(shown STREQUAL "app/view/ScreenActions.cpp")
        continue()
    endif()
    file(STRINGS ${source} lines REGEX "${sender}")
    foreach(line IN LISTS lines)
        string(STRIP "${line}" line)
        # What a comment on the line names is not a call.
        string(REGEX REPLACE "/\\*([^*]|\\*[^/])*\\*/" "" code "${line}")
        string(REGEX REPLACE "//.*" "" code "${code}")
        if(code MATCHES "${sender}")
            list(APPEND faults "  ${shown}: ${line}")
        endif()
    endforeach()
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/FinishSourceCheck.cmake)
finish_source_check("${faults}" "Screens send requests past ScreenActions:"
                    "Send them with ScreenActions::runRequest, runQuietly, runListLoad or runPoll.")
