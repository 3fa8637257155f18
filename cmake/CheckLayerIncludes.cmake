# Fails when a file of one layer includes a header from a layer above it, or from a feature other than its own.
#
#   cmake -DLAYER=name -DFILES=listfile -DSOURCE_ROOT=src -DALLOW=regex [-DQT_DIRS=dir;dir] [-DSTAMP=file]
#        -P CheckLayerIncludes.cmake
#
# FILES names a file holding the layer's sources, one path a line. A quoted include is named from
# SOURCE_ROOT ("app/model/X.h"; a file beside the includer counts by its own path; ".." is resolved) and must
# match ALLOW, in which "{feature}" stands for the includer's own top folder: features stand side by side on
# app and platform. An include in angle brackets that starts with a folder of SOURCE_ROOT is one of ours and
# is judged the same way.
# With QT_DIRS set, a Qt header may only come from those module folders, so a widget or web header
# ("QWidget", "QtWidgets/QLabel", "qwebengineview.h") fails while QtCore, QtGui and QtNetwork pass. Since
# every file of the layer is read, an include reached through another header is caught where it is written.

cmake_minimum_required(VERSION 3.25)

foreach(required LAYER FILES SOURCE_ROOT ALLOW)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "CheckLayerIncludes: ${required} is not set")
    endif()
endforeach()

set(qt_modules)
foreach(dir IN LISTS QT_DIRS)
    get_filename_component(module ${dir} NAME)
    list(APPEND qt_modules ${module})
endforeach()

# True when a header named in angle brackets may be used by the layer.
function(angle_include_allowed name out)
    set(${out} TRUE PARENT_SCOPE)
    if(NOT QT_DIRS)
        return()
    endif()
    if(name MATCHES "^([^/]+)/")
        set(top ${CMAKE_MATCH_1})
        # Qt modules are named "QtXxx"; other folders (system libraries) are fine.
        if(top MATCHES "^Qt" AND NOT top IN_LIST qt_modules)
            set(${out} FALSE PARENT_SCOPE)
        endif()
        return()
    endif()
    if(NOT name MATCHES "^[Qq]")
        return()
    endif()
    foreach(dir IN LISTS QT_DIRS)
        if(EXISTS ${dir}/${name})
            return()
        endif()
    endforeach()
    set(${out} FALSE PARENT_SCOPE)
endfunction()

file(STRINGS ${FILES} sources)
get_filename_component(root ${SOURCE_ROOT} ABSOLUTE)
set(faults)
foreach(source IN LISTS sources)
    get_filename_component(folder ${source} DIRECTORY)
    file(RELATIVE_PATH own ${root} ${source})
    string(REGEX REPLACE "/.*" "" own "${own}")
    string(REPLACE "{feature}" "${own}" allow "${ALLOW}")
    file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS lines)
        if(NOT line MATCHES "#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
            continue()
        endif()
        set(kind ${CMAKE_MATCH_1})
        set(name ${CMAKE_MATCH_2})
        string(REGEX REPLACE "/.*" "" top "${name}")
        if(kind STREQUAL "<" AND NOT (name MATCHES "/" AND IS_DIRECTORY ${root}/${top}))
            angle_include_allowed(${name} allowed)
        elseif(name MATCHES "\\.moc$|^moc_")
            set(allowed TRUE)
        else()
            if(EXISTS ${folder}/${name})
                get_filename_component(resolved ${folder}/${name} ABSOLUTE)
                file(RELATIVE_PATH name ${root} ${resolved})
            endif()
            cmake_path(NORMAL_PATH name)
            if(name MATCHES "${allow}")
                set(allowed TRUE)
            else()
                set(allowed FALSE)
            endif()
        endif()
        if(NOT allowed)
            file(RELATIVE_PATH shown ${root} ${source})
            list(APPEND faults "  ${shown}: ${line}")
        endif()
    endforeach()
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/FinishSourceCheck.cmake)
finish_source_check("${faults}" "The ${LAYER} layer includes headers from above it or from another feature:"
                    "Move the code that needs them up a layer, move what two features share into src/app, \
or pass it in through an interface.")
