// The test hook, window.fourteenDays (hosts/web/README.md): a test reads the game through
// it instead of guessing from pixels. Each call about the game answers null until the
// game runs. `playArea()` and `files()` are the page's.
export function createHook({view, game, events, version, playArea, files}) {
  let resolveReady;
  const ready = new Promise((resolve) => { resolveReady = resolve; });
  events.on('started', () => resolveReady());
  const module = () => view.Module;
  const whenStarted = (read) => (argument) => (game.started() ? read(argument) : null);
  const text = (pointer) => module().UTF8ToString(pointer);
  const json = (pointer) => JSON.parse(text(pointer));
  // A string goes into the module on its heap, never on its stack, which a long one
  // would overrun.
  const passing = (string, call) => {
    const m = module();
    const size = m.lengthBytesUTF8(string) + 1;
    const at = m._malloc(size);
    if (!at) throw new Error('no memory for a string of ' + size + ' bytes');
    try {
      m.stringToUTF8(string, at, size);
      return call(at);
    } finally {
      m._free(at);
    }
  };
  let screens = null;
  const screenNames = whenStarted(() => {
    if (!screens) screens = json(module()._fourteen_days_screens());
    return screens.slice();
  });
  return {
    version,
    ready,
    step: whenStarted(() => module()._fourteen_days_step()),
    started: game.started,
    running: () => game.started() && !!module()._fourteen_days_running(),
    screen: whenStarted(() => text(module()._fourteen_days_screen())),
    screens: screenNames,
    percentage: whenStarted((node) => passing(String(node), module()._fourteen_days_percentage)),
    // Only a name of the game's screens reaches the module.
    open: (name) => game.started() && screenNames().indexOf(name) >= 0 &&
                    !!passing(name, module()._fourteen_days_open),
    box: whenStarted((node) => json(passing(String(node), module()._fourteen_days_node_box))),
    buttons: whenStarted(() => json(module()._fourteen_days_buttons())),
    state: whenStarted(() => json(module()._fourteen_days_state())),
    frames: whenStarted(() => json(module()._fourteen_days_frames())),
    focus: whenStarted(() => json(module()._fourteen_days_focus())),
    paused: whenStarted(() => !!module()._fourteen_days_paused()),
    audio: () => {
      const audio = module().stageAudio;
      return audio ? {state: audio.state(), playing: audio.playing()} : {state: 'none'};
    },
    log: () => (module().stageLog || []).slice(),
    playArea,
    files,
  };
}
