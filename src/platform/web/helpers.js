// SDL's audio (its JavaScript, inside the library) calls these helpers of
// Emscripten's, which are linked only when some function names them.
mergeInto(LibraryManager.library, {
  dakon_link_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  dakon_link_sdl_helpers: function() {},
});
