# cmake -DSITE=DIR -P WebPageBytes.cmake: writes the sizes of the page's files into
# its index.html (at /*SOAK_BYTES*/), so that the loading figure counts every byte.
foreach(name index.js index.wasm index.data)
  file(SIZE ${SITE}/${name} size)
  list(APPEND entries "\"${name}\": ${size}")
endforeach()
list(JOIN entries ", " joined)
file(READ ${SITE}/index.html page)
string(REPLACE "/*SOAK_BYTES*/{}" "{${joined}}" page "${page}")
file(WRITE ${SITE}/index.html "${page}")
