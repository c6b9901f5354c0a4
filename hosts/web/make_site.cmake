# Assembles the folder to serve from the module and the page. The build's version is a
# digest of everything shipped, so a new build gets new file addresses and a new
# offline cache, and an unchanged one keeps them.
foreach(name fourteen-days.js fourteen-days.wasm fourteen-days.data)
    list(APPEND shipped ${MODULE_DIR}/${name})
endforeach()
# The module built with wasm SIMD ships its wasm only: the page loads it with the other's
# JavaScript, which must therefore be the same but for the name and the random id of the
# asset package that each link writes.
set(SIMD_WASM ${SIMD_MODULE_DIR}/fourteen-days.wasm)
list(APPEND shipped ${SIMD_WASM})
foreach(module ${MODULE_DIR} ${SIMD_MODULE_DIR})
    file(READ ${module}/fourteen-days.js js)
    string(REGEX REPLACE "\"package_uuid\":\"[^\"]*\"" "" js "${js}")
    string(REPLACE "module-simd/" "module/" js "${js}")
    string(SHA256 digest "${js}")
    list(APPEND scripts ${digest})
endforeach()
list(REMOVE_DUPLICATES scripts)
list(LENGTH scripts kinds)
if(NOT kinds EQUAL 1)
    message(FATAL_ERROR "the two modules' JavaScript differs: one page cannot load both")
endif()
foreach(name index.html page.js page.css sw.js manifest.webmanifest icon-192.png icon-512.png)
    list(APPEND shipped ${PAGE_DIR}/${name})
endforeach()
list(APPEND shipped ${LICENSES})

set(digests "")
foreach(file ${shipped})
    file(SHA256 ${file} digest)
    string(APPEND digests ${digest})
endforeach()
string(SHA256 VERSION "${digests}")
string(SUBSTRING ${VERSION} 0 12 VERSION)

file(REMOVE_RECURSE ${SITE_DIR})
file(MAKE_DIRECTORY ${SITE_DIR})
foreach(name fourteen-days.js fourteen-days.wasm fourteen-days.data)
    file(COPY ${MODULE_DIR}/${name} DESTINATION ${SITE_DIR})
endforeach()
file(COPY_FILE ${SIMD_WASM} ${SITE_DIR}/fourteen-days-simd.wasm)
file(COPY ${PAGE_DIR}/page.css ${PAGE_DIR}/manifest.webmanifest ${PAGE_DIR}/icon-192.png
    ${PAGE_DIR}/icon-512.png ${LICENSES} DESTINATION ${SITE_DIR})

file(SIZE ${MODULE_DIR}/fourteen-days.js JS_BYTES)
file(SIZE ${MODULE_DIR}/fourteen-days.wasm WASM_BYTES)
file(SIZE ${MODULE_DIR}/fourteen-days.data DATA_BYTES)
file(SIZE ${SIMD_WASM} SIMD_WASM_BYTES)
# A module that validates only where the browser has wasm SIMD, for the page and the worker
# to choose the same wasm by: (func (result v128) (i8x16.popcnt (i8x16.splat (i32.const 0)))).
set(SIMD_PROBE "0,97,115,109,1,0,0,0,1,5,1,96,0,1,123,3,2,1,0,10,10,1,8,0,65,0,253,15,253,98,11")

# What the worker keeps: the start page and every file it loads (of the two wasm files,
# the one its browser loads).
set(FILES "'./'")
foreach(name page.css page.js fourteen-days.js fourteen-days.wasm fourteen-days-simd.wasm
        fourteen-days.data)
    string(APPEND FILES ", '${name}?v=${VERSION}'")
endforeach()
foreach(name manifest.webmanifest icon-192.png icon-512.png)
    string(APPEND FILES ", '${name}'")
endforeach()

configure_file(${PAGE_DIR}/index.html ${SITE_DIR}/index.html @ONLY)
configure_file(${PAGE_DIR}/page.js ${SITE_DIR}/page.js @ONLY)
configure_file(${PAGE_DIR}/sw.js ${SITE_DIR}/sw.js @ONLY)
file(WRITE ${SITE_DIR}/version.txt "${VERSION}\n")
