// The page around the game: the program's arguments from the address's query ("?lang=de&scene=Start"
// runs it with --lang de --scene Start), the per-user folder kept in IndexedDB, sound started by the
// first touch, click or key as browsers require, files dropped on the page, and the loading line.
"use strict";
(() => {
  const status = document.getElementById("status");
  const args = [];
  for (const [key, value] of new URLSearchParams(location.search)) {
    if (!/^[a-z][a-z0-9-]*$/.test(key)) continue;
    args.push("--" + key);
    if (value !== "") args.push(value);
  }

  // Browsers keep audio silent until the person touches the page: resume every context then.
  const contexts = [];
  const Base = window.AudioContext || window.webkitAudioContext;
  if (Base) {
    window.AudioContext = class extends Base {
      constructor(...a) {
        super(...a);
        contexts.push(this);
      }
    };
  }
  const resumeAudio = () => {
    for (const c of contexts) if (c.state === "suspended") c.resume();
  };
  for (const name of ["touchstart", "touchend", "pointerdown", "mousedown", "keydown"])
    window.addEventListener(name, resumeAudio, {capture: true, passive: true});

  window.Module = {
    canvas: document.getElementById("canvas"),
    arguments: args,
    // SDL's per-user folder ("/libsdl/...") lives in IndexedDB: read back before the program starts.
    preRun: [() => {
      FS.mkdir("/libsdl");
      FS.mount(IDBFS, {}, "/libsdl");
      Module.addRunDependency("cratewise-storage");
      FS.syncfs(true, (err) => {
        if (err) console.warn("Browser storage unavailable: " + err);
        Module.removeRunDependency("cratewise-storage");
      });
    }],
    print: (text) => console.log(text),
    // The game's error lines are console errors; its other messages, warnings.
    printErr: (text) => (/^Error: /.test(text) ? console.error(text) : console.warn(text)),
    setStatus: (text) => {
      status.textContent = text;
      status.style.display = text ? "flex" : "none";
    },
    onRuntimeInitialized: () => {
      status.style.display = "none";
    },
    // Milliseconds from the page's start to the game's first frame.
    onFirstFrame: () => {
      Module.firstFrameMs = performance.now();
    },
    // A file dropped on the page: written into a folder of its own under /dropped and handed to the
    // game, as a file dropped on the desktop's window is (a level collection is kept in "My levels").
    dropFile: (name, bytes) => {
      if (!FS.analyzePath("/dropped").exists) FS.mkdir("/dropped");
      const dir = "/dropped/" + (++dropped);
      FS.mkdir(dir);
      const path = dir + "/" + (String(name).replace(/[\/\0]/g, "_") || "dropped.txt");
      FS.writeFile(path, bytes);
      Module.ccall("cw_drop_file", null, ["string"], [path]);
      Module._cw_wake_frames();
    },
  };
  let dropped = 0;
  window.addEventListener("dragover", (e) => e.preventDefault());
  window.addEventListener("drop", async (e) => {
    e.preventDefault();
    for (const file of e.dataTransfer ? Array.from(e.dataTransfer.files) : [])
      Module.dropFile(file.name, new Uint8Array(await file.arrayBuffer()));
  });
})();
