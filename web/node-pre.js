// The node builds of the command-line tools (skyswing-dates) read ICU's
// data from the folder ICU_DATA names in node's own environment; emscripten
// hands the program an environment of its own otherwise.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  if (process.env.ICU_DATA) ENV.ICU_DATA = process.env.ICU_DATA;
});

// Node 20 has fetch(), which emscripten 3.1.6 then tries on a file path; the
// binary is read from beside this script instead.
Module.wasmBinary = require('fs').readFileSync(__filename.replace(/\.js$/, '.wasm'));
