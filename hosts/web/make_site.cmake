# Assembles the folder to serve from the module, the assets and the page. The build's
# version is a digest of everything shipped, so a new build gets new file addresses and
# a new offline cache, and an unchanged one keeps them. Every file the page or the worker
# fetches carries the digest of its contents (subresource integrity), so that a file of
# another build, served under this build's address, is refused rather than run.
#
#   cmake -DMODULE_DIR=... -DSIMD_MODULE_DIR=... -DASSETS_DIR=... [-DWEBP_DIR=...] -DPAGE_DIR=...
#         -DLICENSES=... -DSITE_DIR=... [-DCONFIG=...] -P make_site.cmake
#
# CONFIG is the site's settings the site is built with (by default PAGE_DIR's config.json,
# which sets nothing): they are copied beside the page, and where they name a publisher id
# with the ad network, the start page's Content-Security-Policy lets the network in.
include(${CMAKE_CURRENT_LIST_DIR}/bundle_page.cmake)

set(MODULE fourteen-days.js fourteen-days.wasm)
set(PAGE index.html page.css sw.js manifest.webmanifest load-order.txt)
set(STATIC manifest.webmanifest icon-32.png icon-192.png icon-512.png icon-maskable-512.png
    title.png pause-cover.png)
list(APPEND PAGE ${STATIC})
list(REMOVE_DUPLICATES PAGE)

# The assets: the pictures, sounds, their table and the particle file, not their sources.
file(GLOB assets RELATIVE ${ASSETS_DIR} ${ASSETS_DIR}/*.png ${ASSETS_DIR}/*.mp3
    ${ASSETS_DIR}/*.plist ${ASSETS_DIR}/*.txt)
foreach(name ${assets})
    if(NOT name MATCHES "^[A-Za-z0-9 _.-]+$")
        message(FATAL_ERROR "${name}: an asset's name is letters, digits, spaces, _ . and -")
    endif()
endforeach()

# The file an asset ships as: a picture's lossless WebP (WEBP_DIR holds one for each page,
# by the page's stem) where that is smaller than its PNG, else the asset itself. A picture
# that ships as WebP ships as PNG too, for the browsers that cannot decode WebP: its PNG
# is `png_out`'s (else empty).
function(shipped_as name source_out file_out png_out)
    set(source "${ASSETS_DIR}/${name}")
    set(file "${name}")
    set(png "")
    if(DEFINED WEBP_DIR AND name MATCHES "^(.+)\\.png$")
        set(webp "${WEBP_DIR}/${CMAKE_MATCH_1}.webp")
        set(webp_file "${CMAKE_MATCH_1}.webp")
        if(EXISTS "${webp}")
            file(SIZE "${source}" png_bytes)
            file(SIZE "${webp}" webp_bytes)
            if(webp_bytes LESS png_bytes)
                set(png "${source}")
                set(source "${webp}")
                set(file "${webp_file}")
            endif()
        endif()
    endif()
    set(${source_out} "${source}" PARENT_SCOPE)
    set(${file_out} "${file}" PARENT_SCOPE)
    set(${png_out} "${png}" PARENT_SCOPE)
endfunction()

# The ad network (hosts/web/README.md): its one script, and the origins of the scripts it
# loads, for a browser that cannot follow the page's trust in it ('strict-dynamic').
set(AD_SCRIPT "https://pagead2.googlesyndication.com/pagead/js/adsbygoogle.js")
set(AD_SCRIPT_ORIGINS "https://*.googlesyndication.com https://*.google.com https://*.gstatic.com \
https://*.doubleclick.net https://*.adtrafficquality.google https://www.googletagservices.com")
if(NOT DEFINED CONFIG)
    set(CONFIG ${PAGE_DIR}/config.json)
endif()
file(READ ${CONFIG} config)
string(JSON ad_client ERROR_VARIABLE no_client GET "${config}" adClient)
set(ADS FALSE)
if(NOT no_client AND ad_client MATCHES "^ca-pub-[0-9]+$")
    set(ADS TRUE)
elseif(NOT no_client AND NOT ad_client MATCHES "^(null)?$")
    message(WARNING "${CONFIG}: \"adClient\" is not a publisher id: the start page keeps the ad network out")
endif()

set(shipped ${LICENSES})
foreach(name ${MODULE})
    list(APPEND shipped ${MODULE_DIR}/${name})
endforeach()
# The module built with wasm SIMD ships its wasm only: the page loads it with the other's
# JavaScript, which must therefore be the same but for the folder it was linked in.
set(SIMD_WASM ${SIMD_MODULE_DIR}/fourteen-days.wasm)
list(APPEND shipped ${SIMD_WASM})
foreach(module ${MODULE_DIR} ${SIMD_MODULE_DIR})
    file(READ ${module}/fourteen-days.js js)
    string(REPLACE "module-simd/" "module/" js "${js}")
    string(SHA256 digest "${js}")
    list(APPEND scripts ${digest})
endforeach()
list(REMOVE_DUPLICATES scripts)
list(LENGTH scripts kinds)
if(NOT kinds EQUAL 1)
    message(FATAL_ERROR "the two modules' JavaScript differs: one page cannot load both")
endif()
foreach(name ${PAGE})
    list(APPEND shipped ${PAGE_DIR}/${name})
endforeach()
# The page's script, from its modules.
bundle_page(${PAGE_DIR}/page start.js PAGE_SCRIPT page_modules)
list(APPEND shipped ${page_modules})
foreach(name ${assets})
    shipped_as("${name}" source file png)
    list(APPEND shipped "${source}" ${png})
endforeach()
set(digests "")
foreach(file ${shipped})
    file(SHA256 ${file} digest)
    string(APPEND digests ${digest})
endforeach()
# Whether the start page lets the ad network in is the build's too.
string(SHA256 VERSION "${digests}ads:${ADS}")
string(SUBSTRING ${VERSION} 0 12 VERSION)

# "sha256-" and a SHA-256 digest (`hex`) in base64, as subresource integrity and the
# start page's policy write it.
set(BASE64 "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
function(sha256_base64 hex out)
    set(text "")
    # Six hex digits make four base64 letters; the last group has four (16 bits, 3 letters).
    foreach(at RANGE 0 63 6)
        string(SUBSTRING ${hex} ${at} 6 group)
        string(LENGTH ${group} digits)
        math(EXPR bits "0x${group} << (24 - 4 * ${digits})")
        math(EXPR letters "(${digits} * 4 + 5) / 6")
        foreach(n RANGE 1 ${letters})
            math(EXPR index "(${bits} >> (24 - 6 * ${n})) & 63")
            string(SUBSTRING ${BASE64} ${index} 1 letter)
            string(APPEND text ${letter})
        endforeach()
    endforeach()
    set(${out} "sha256-${text}=" PARENT_SCOPE)
endfunction()
function(integrity_of file out)
    file(SHA256 ${file} hex)
    sha256_base64(${hex} digest)
    set(${out} ${digest} PARENT_SCOPE)
endfunction()

# A picture's width and height, from its header.
function(png_size file out)
    file(READ ${file} header OFFSET 16 LIMIT 8 HEX)
    string(SUBSTRING ${header} 0 8 width)
    string(SUBSTRING ${header} 8 8 height)
    math(EXPR width "0x${width}")
    math(EXPR height "0x${height}")
    set(${out} "${width},${height}" PARENT_SCOPE)
endfunction()

# The order the page fetches the `assets` in: first every file that the program reads as
# it starts (all but pictures and sounds), then the files the `load_order` file names (those
# above its "---" line before the first frame), then any it does not name. Gives the
# ordered list and how many of them come before the first frame.
function(fetch_order assets load_order ordered_out first_out)
    set(ordered "")
    foreach(name ${assets})
        if(NOT name MATCHES "\\.(png|mp3)$")
            list(APPEND ordered ${name})
        endif()
    endforeach()
    list(LENGTH ordered first)
    file(STRINGS ${load_order} lines)
    set(before_first_frame TRUE)
    foreach(line ${lines})
        if(line MATCHES "^---")
            set(before_first_frame FALSE)
        elseif(NOT line MATCHES "^#" AND NOT line STREQUAL "")
            list(FIND assets "${line}" shipped_at)
            list(FIND ordered "${line}" ordered_at)
            if(shipped_at GREATER -1 AND ordered_at EQUAL -1)
                list(APPEND ordered "${line}")
                if(before_first_frame)
                    math(EXPR first "${first} + 1")
                endif()
            endif()
        endif()
    endforeach()
    foreach(name ${assets})
        list(FIND ordered "${name}" at)
        if(at EQUAL -1)
            list(APPEND ordered "${name}")
        endif()
    endforeach()
    set(${ordered_out} ${ordered} PARENT_SCOPE)
    set(${first_out} ${first} PARENT_SCOPE)
endfunction()
fetch_order("${assets}" ${PAGE_DIR}/load-order.txt ordered FIRST)

file(REMOVE_RECURSE ${SITE_DIR})
file(MAKE_DIRECTORY ${SITE_DIR}/assets)
foreach(name ${MODULE})
    file(COPY ${MODULE_DIR}/${name} DESTINATION ${SITE_DIR})
endforeach()
file(COPY_FILE ${SIMD_WASM} ${SITE_DIR}/fourteen-days-simd.wasm)
foreach(name ${STATIC})
    file(COPY ${PAGE_DIR}/${name} DESTINATION ${SITE_DIR})
endforeach()
file(COPY ${LICENSES} DESTINATION ${SITE_DIR})
# The site's own settings, not the build's: outside its version, never kept offline.
file(COPY_FILE ${CONFIG} ${SITE_DIR}/config.json)
foreach(name ${assets})
    shipped_as("${name}" source file png)
    file(COPY "${source}" ${png} DESTINATION ${SITE_DIR}/assets)
endforeach()

# What the page loads, the build's facts it is given as JSON (hosts/web/page/main.js): the
# module, and the assets in order, each with its size and digest; pictures with their
# width and height, and the file they ship as where that is not the name the game knows
# them by (a WebP), with the size and digest of the PNG beside it. Nothing in them needs
# escaping: the names are checked above, the digests are base64. A file's facts as JSON
# members, and its digest:
function(file_facts path name facts_out digest_out)
    file(SIZE "${path}" bytes)
    integrity_of("${path}" digest)
    set(${facts_out} "\"name\":\"${name}\",\"bytes\":${bytes},\"integrity\":\"${digest}\""
        PARENT_SCOPE)
    set(${digest_out} "${digest}" PARENT_SCOPE)
endfunction()
foreach(name ${MODULE})
    string(MAKE_C_IDENTIFIER ${name} id)
    file_facts(${MODULE_DIR}/${name} ${name} ${id}_FACTS ${id}_INTEGRITY)
endforeach()
file_facts(${SIMD_WASM} fourteen-days-simd.wasm SIMD_WASM_FACTS SIMD_WASM_INTEGRITY)
# A module that validates only where the browser has wasm SIMD, for the page and the worker
# to choose the same wasm by: (func (result v128) (i8x16.popcnt (i8x16.splat (i32.const 0)))).
set(SIMD_PROBE "0,97,115,109,1,0,0,0,1,5,1,96,0,1,123,3,2,1,0,10,10,1,8,0,65,0,253,15,253,98,11")
set(asset_facts "")
set(asset_urls "")
# The worker keeps a picture's WebP or its PNG, as the page chooses (sw.js): each of the
# two is marked with its kind.
foreach(name ${ordered})
    shipped_as("${name}" source file png)
    file_facts("${source}" "${name}" entry digest)
    string(REPLACE " " "%20" url "assets/${file}?v=${VERSION}")
    if(png)
        file(SIZE "${png}" png_bytes)
        integrity_of("${png}" png_digest)
        string(APPEND entry ",\"file\":\"${file}\",\"png\":{\"bytes\":${png_bytes},\
\"integrity\":\"${png_digest}\"}")
        string(REPLACE " " "%20" png_url "assets/${name}?v=${VERSION}")
        list(APPEND asset_urls "${url}|${digest}|webp" "${png_url}|${png_digest}|png")
    else()
        list(APPEND asset_urls "${url}|${digest}")
    endif()
    if(name MATCHES "\\.png$")
        png_size("${ASSETS_DIR}/${name}" size)
        string(APPEND entry ",\"size\":[${size}]")
    endif()
    list(APPEND asset_facts "{${entry}}")
endforeach()
list(JOIN asset_facts ",\n" asset_facts)
if(ADS)
    set(ads_facts "{\"script\":\"${AD_SCRIPT}\"}")
else()
    set(ads_facts null)
endif()
set(BUILD "{\"version\":\"${VERSION}\",\"js\":{${fourteen_days_js_FACTS}},\
\"wasm\":{${fourteen_days_wasm_FACTS}},\"simdWasm\":{${SIMD_WASM_FACTS}},\
\"simdProbe\":[${SIMD_PROBE}],\"first\":${FIRST},\"assets\":[\n${asset_facts}],\
\"ads\":${ads_facts}}")
# The page's style, script and facts go into the start page itself: the module and the
# first files are asked for as soon as it is read, with no round trip for the page's own
# files.
file(READ ${PAGE_DIR}/page.css PAGE_STYLE)
if(PAGE_SCRIPT MATCHES "</script" OR PAGE_STYLE MATCHES "</style" OR BUILD MATCHES "<")
    message(FATAL_ERROR "the page's script, style or facts close their own element in the start page")
endif()
# The start page's Content-Security-Policy: the page's own script (by its digest, as it
# stands in the page), the module's script (by its digest: the page fetches it, with a
# deadline, and runs its text) and the files beside it, the wasm compiled, its pictures
# decoded from memory. With the ad network let in: the scripts the page's own adds, and theirs;
# the network's styles, and its frames, pictures, fonts and requests from any https
# origin, as its ads come from many.
string(SHA256 hex "\n${PAGE_SCRIPT}")
sha256_base64(${hex} script_digest)
string(SHA256 hex "\n${PAGE_STYLE}")
sha256_base64(${hex} style_digest)
set(policy "default-src 'self'" "object-src 'none'" "base-uri 'none'")
if(ADS)
    list(APPEND policy
        "script-src 'self' '${script_digest}' '${fourteen_days_js_INTEGRITY}' 'wasm-unsafe-eval' 'strict-dynamic' ${AD_SCRIPT_ORIGINS}"
        "worker-src 'self'" "style-src 'self' 'unsafe-inline' https:"
        "img-src 'self' data: blob: https:" "font-src 'self' data: https:"
        "connect-src 'self' https:" "frame-src https:")
else()
    list(APPEND policy "script-src 'self' '${script_digest}' '${fourteen_days_js_INTEGRITY}' 'wasm-unsafe-eval'"
        "style-src 'self' '${style_digest}'" "img-src 'self' data: blob:")
endif()
list(JOIN policy "; " POLICY)
configure_file(${PAGE_DIR}/index.html ${SITE_DIR}/index.html @ONLY)

# What the worker keeps: the start page (known by this build's version in it), and every
# file the page loads, by its digest.
set(kept "")
foreach(name ${MODULE})
    string(MAKE_C_IDENTIFIER ${name} id)
    list(APPEND kept "${name}?v=${VERSION}|${${id}_INTEGRITY}")
endforeach()
list(APPEND kept "fourteen-days-simd.wasm?v=${VERSION}|${SIMD_WASM_INTEGRITY}")
list(APPEND kept ${asset_urls})
foreach(name ${STATIC})
    integrity_of(${SITE_DIR}/${name} digest)
    list(APPEND kept "${name}|${digest}")
endforeach()
set(FILES "\n  ['./', ''],")
foreach(entry ${kept})
    string(REPLACE "|" "', '" entry "${entry}")
    string(APPEND FILES "\n  ['${entry}'],")
endforeach()
configure_file(${PAGE_DIR}/sw.js ${SITE_DIR}/sw.js @ONLY)
file(WRITE ${SITE_DIR}/version.txt "${VERSION}\n")
