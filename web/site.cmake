# Lays out the served site from the linked page (PAGE), the painted icons (ICONS) and the page's
# own files (WEB) in SITE:
#   index.html, manifest.webmanifest, sw.js   named the same in every build: revalidated
#   BUILD/ the rest of PAGE (index.js index.wasm index.data ...), app.js, icon-*.png
# BUILD is a hash of everything in it and of the three beside it, so a file under it never
# changes: it may be cached for good, and a page or a service worker of one build names no file
# of another. Anything else in SITE, earlier builds' folders among it, is removed.
# Whatever the build puts beside the linked page is the program's: it loads it from its own folder.
file(GLOB program RELATIVE ${PAGE} ${PAGE}/*)
list(REMOVE_ITEM program index.html)
set(own app.js)
set(icons icon-192.png icon-512.png icon-maskable-512.png)

set(hashes "")
foreach(f ${program} index.html)
  file(SHA256 ${PAGE}/${f} h)
  string(APPEND hashes ${h})
endforeach()
foreach(f ${own} sw.js manifest.webmanifest)
  file(SHA256 ${WEB}/${f} h)
  string(APPEND hashes ${h})
endforeach()
foreach(f ${icons})
  file(SHA256 ${ICONS}/${f} h)
  string(APPEND hashes ${h})
endforeach()
string(SHA256 hashes "${hashes}")
string(SUBSTRING ${hashes} 0 16 SQUISH_BUILD)

set(dir ${SITE}/${SQUISH_BUILD})
file(MAKE_DIRECTORY ${dir})
foreach(f ${program})
  file(CREATE_LINK ${PAGE}/${f} ${dir}/${f} COPY_ON_ERROR)
endforeach()
foreach(f ${own})
  file(COPY_FILE ${WEB}/${f} ${dir}/${f})
endforeach()
foreach(f ${icons})
  file(COPY_FILE ${ICONS}/${f} ${dir}/${f})
endforeach()

# The service worker keeps every file of the build.
set(SQUISH_FILES "")
foreach(f ${program} ${own} ${icons})
  string(APPEND SQUISH_FILES "'${f}', ")
endforeach()
string(REGEX REPLACE ", $" "" SQUISH_FILES "${SQUISH_FILES}")

# The page last: until it names the new build, the one before stays whole.
configure_file(${WEB}/sw.js ${SITE}/sw.js @ONLY)
configure_file(${WEB}/manifest.webmanifest ${SITE}/manifest.webmanifest @ONLY)
file(READ ${PAGE}/index.html page)
# emcc writes the program's script as src="index.js".
string(REPLACE "src=\"index.js\"" "src=\"${SQUISH_BUILD}/index.js\"" page "${page}")
string(FIND "${page}" "src=\"${SQUISH_BUILD}/index.js\"" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${PAGE}/index.html has no <script src=\"index.js\"> to point at the build")
endif()
string(CONFIGURE "${page}" page @ONLY)
file(WRITE ${SITE}/index.html "${page}")

file(GLOB old LIST_DIRECTORIES true ${SITE}/*)
foreach(f ${old})
  get_filename_component(name ${f} NAME)
  if(NOT name MATCHES "^(${SQUISH_BUILD}|index.html|sw.js|manifest.webmanifest)$")
    file(REMOVE_RECURSE ${f})
  endif()
endforeach()
