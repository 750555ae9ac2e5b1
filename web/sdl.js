// SDL's browser code calls two of emscripten's helpers without asking for them; this asks.
mergeInto(LibraryManager.library, {
  squish_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  squish_sdl_helpers: function () {},
});
