# SDL2_mixer as scripts/windows.sh builds it for Windows: WAV, Ogg through stb_vorbis, MP3
# through dr_mp3.
set(_prefix ${SEVENARMS_WINDOWS_PREFIX})
if(NOT TARGET SDL2_mixer::SDL2_mixer)
  add_library(SDL2_mixer::SDL2_mixer STATIC IMPORTED)
  set_target_properties(SDL2_mixer::SDL2_mixer PROPERTIES
    IMPORTED_LOCATION ${_prefix}/lib/libSDL2_mixer.a
    INTERFACE_LINK_LIBRARIES SDL2::SDL2)
endif()
set(SDL2_mixer_FOUND TRUE)
