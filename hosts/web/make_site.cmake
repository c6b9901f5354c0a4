# Assembles the folder to serve from the module and the page. The build's version is a
# digest of everything shipped, so a new build gets new file addresses and a new
# offline cache, and an unchanged one keeps them.
foreach(name fourteen-days.js fourteen-days.wasm fourteen-days.data)
    list(APPEND shipped ${MODULE_DIR}/${name})
endforeach()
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
file(COPY ${PAGE_DIR}/page.css ${PAGE_DIR}/manifest.webmanifest ${PAGE_DIR}/icon-192.png
    ${PAGE_DIR}/icon-512.png ${LICENSES} DESTINATION ${SITE_DIR})

file(SIZE ${MODULE_DIR}/fourteen-days.js JS_BYTES)
file(SIZE ${MODULE_DIR}/fourteen-days.wasm WASM_BYTES)
file(SIZE ${MODULE_DIR}/fourteen-days.data DATA_BYTES)

# What the worker keeps: the start page and every file it loads.
set(FILES "'./'")
foreach(name page.css page.js fourteen-days.js fourteen-days.wasm fourteen-days.data)
    string(APPEND FILES ", '${name}?v=${VERSION}'")
endforeach()
foreach(name manifest.webmanifest icon-192.png icon-512.png)
    string(APPEND FILES ", '${name}'")
endforeach()

configure_file(${PAGE_DIR}/index.html ${SITE_DIR}/index.html @ONLY)
configure_file(${PAGE_DIR}/page.js ${SITE_DIR}/page.js @ONLY)
configure_file(${PAGE_DIR}/sw.js ${SITE_DIR}/sw.js @ONLY)
file(WRITE ${SITE_DIR}/version.txt "${VERSION}\n")
