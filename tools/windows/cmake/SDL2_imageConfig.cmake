# SDL2_image as scripts/windows.sh builds it for Windows: PNG only, through its own stb_image.
set(_prefix ${SEVENARMS_WINDOWS_PREFIX})
if(NOT TARGET SDL2_image::SDL2_image)
  add_library(SDL2_image::SDL2_image STATIC IMPORTED)
  set_target_properties(SDL2_image::SDL2_image PROPERTIES
    IMPORTED_LOCATION ${_prefix}/lib/libSDL2_image.a
    INTERFACE_LINK_LIBRARIES SDL2::SDL2)
endif()
set(SDL2_image_FOUND TRUE)
