# index.html is the editor page without its titles section:
#   cmake -DSOURCE=transcriber.html -DTARGET=index.html -P IndexPage.cmake
file(READ ${SOURCE} page)
string(REGEX REPLACE "[ ]*<!-- titles:[^>]*-->.*<!-- /titles -->\n" "" page "${page}")
if(page MATCHES "id=\"input-title\"")
  message(FATAL_ERROR "${SOURCE}: the titles section is not marked")
endif()
file(WRITE ${TARGET} "${page}")
