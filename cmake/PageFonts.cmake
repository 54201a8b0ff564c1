# The free faces the editor page serves (style.css names them in its
# @font-face rules): the page's site carries the files, the command-line
# renderer compiles them in, so that both measure and draw with the same faces.
set(NEUMORA_SITE_FONTS
  /usr/share/fonts/opentype/ebgaramond/EBGaramond12-Regular.otf
  /usr/share/fonts/opentype/ebgaramond/EBGaramond12-Italic.otf
  /usr/share/fonts/opentype/ebgaramond/EBGaramond12-Bold.otf
  /usr/share/fonts/opentype/urw-base35/P052-Roman.otf
  /usr/share/fonts/opentype/urw-base35/P052-Italic.otf
  /usr/share/fonts/opentype/urw-base35/P052-Bold.otf
  /usr/share/fonts/opentype/urw-base35/P052-BoldItalic.otf)
foreach(font ${NEUMORA_SITE_FONTS})
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "The page serves ${font}: install fonts-ebgaramond and fonts-urw-base35")
  endif()
endforeach()
