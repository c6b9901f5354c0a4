# The start page's one script from the page's ES modules (hosts/web/page/): each module
# once, after the modules it imports, their import lines dropped and "export " taken off
# their declarations, all in one function scope; lines that are only a comment are left
# out (the modules are the documentation, the start page carries the code). Deterministic
# and dependency-free, it knows only the forms the page's modules are written in, and
# fails on any other:
#   import {a, b} from './name.js';     at the start of a line, names as exported
#   export function f / export const C  a declaration at the start of a line
# Since the modules share one scope, no two may declare the same name at their top level
# (a declaration at the start of a line).
#
#   bundle_page(DIR ENTRY SCRIPT_OUT MODULES_OUT): the script of DIR/ENTRY and what it
#   imports, and the modules' paths in the order they went in.

# The functions keep the policies they are defined under, whoever includes this.
cmake_policy(PUSH)
cmake_policy(VERSION 3.25)

set(_PAGE_NAME "[A-Za-z_$][A-Za-z0-9_$]*")
set(_PAGE_DECLARATION "\n(export )?(async )?(function\\*?|const|let|var|class) (${_PAGE_NAME})")
# (Without its semicolon, which would part a list of matches.)
set(_PAGE_IMPORT "\nimport {([^}]*)} from '([^']*)'")

function(_page_fail module why)
    message(FATAL_ERROR "${dir}/${module}: ${why}") # the caller's dir
endfunction()

function(_page_add dir module)
    get_property(done GLOBAL PROPERTY _PAGE_DONE)
    if(module IN_LIST done)
        return()
    endif()
    get_property(visiting GLOBAL PROPERTY _PAGE_VISITING)
    if(module IN_LIST visiting)
        _page_fail(${module} "imported by a module it imports")
    endif()
    set_property(GLOBAL APPEND PROPERTY _PAGE_VISITING ${module})
    if(NOT EXISTS ${dir}/${module})
        _page_fail(${module} "no such module")
    endif()
    file(READ ${dir}/${module} text)
    set(text "\n${text}")

    string(REGEX MATCHALL "${_PAGE_IMPORT}" imports "${text}")
    foreach(import ${imports})
        string(REGEX MATCH "${_PAGE_IMPORT}" _ "${import}")
        set(from "${CMAKE_MATCH_2}")
        string(REGEX REPLACE "[ \n]" "" names "${CMAKE_MATCH_1}")
        string(REPLACE "," ";" names "${names}")
        if(NOT from MATCHES "^\\./([a-z_]+\\.js)$")
            _page_fail(${module} "imports '${from}', not a module beside it")
        endif()
        set(from ${CMAKE_MATCH_1})
        _page_add(${dir} ${from})
        get_property(exported GLOBAL PROPERTY _PAGE_EXPORTS_${from})
        foreach(name ${names})
            if(NOT name IN_LIST exported)
                _page_fail(${module} "imports ${name}, which ${from} does not export")
            endif()
        endforeach()
    endforeach()
    string(REGEX REPLACE "${_PAGE_IMPORT};" "" text "${text}")

    string(REGEX MATCHALL "${_PAGE_DECLARATION}" declarations "${text}")
    get_property(declared GLOBAL PROPERTY _PAGE_DECLARED)
    set(exports "")
    foreach(declaration ${declarations})
        string(REGEX MATCH "${_PAGE_DECLARATION}" _ "${declaration}")
        set(name ${CMAKE_MATCH_4})
        if(name IN_LIST declared)
            _page_fail(${module} "declares ${name}, which another module declares too")
        endif()
        list(APPEND declared ${name})
        if(CMAKE_MATCH_1)
            list(APPEND exports ${name})
        endif()
    endforeach()
    set_property(GLOBAL PROPERTY _PAGE_DECLARED ${declared})
    set_property(GLOBAL PROPERTY _PAGE_EXPORTS_${module} ${exports})
    string(REGEX MATCHALL "\nexport [^ (]*" forms "${text}")
    foreach(form ${forms})
        if(NOT form MATCHES "^\nexport (async|function\\*?|const|let|class)$")
            _page_fail(${module} "an export the bundling does not know: ${form}")
        endif()
    endforeach()
    if(text MATCHES "\nimport[ {*]")
        _page_fail(${module} "an import the bundling does not know")
    endif()
    string(REPLACE "\nexport " "\n" text "${text}")

    string(REGEX REPLACE "\n *//[^\n]*" "" text "${text}")
    set_property(GLOBAL APPEND_STRING PROPERTY _PAGE_SCRIPT "${text}")
    set_property(GLOBAL APPEND PROPERTY _PAGE_DONE ${module})
endfunction()

function(bundle_page dir entry script_out modules_out)
    foreach(property _PAGE_DONE _PAGE_VISITING _PAGE_DECLARED _PAGE_SCRIPT)
        set_property(GLOBAL PROPERTY ${property} "")
    endforeach()
    _page_add(${dir} ${entry})
    get_property(script GLOBAL PROPERTY _PAGE_SCRIPT)
    get_property(modules GLOBAL PROPERTY _PAGE_DONE)
    list(TRANSFORM modules PREPEND ${dir}/)
    set(${script_out} "(function () {\n'use strict';${script}})();\n" PARENT_SCOPE)
    set(${modules_out} ${modules} PARENT_SCOPE)
endfunction()

cmake_policy(POP)
