// The page side of the web platform: the debug log on the browser's console, the game's
// requests raised as DOM events on the window, for the page's own scripts (an ad network,
// say) to answer (nothing listens by default), and the host's pulse.

mergeInto(LibraryManager.library, {
  $StagePage: {
    // The latest log lines, for the page's test hook.
    lines: [],
    keep: 500,
    remember: function(text) {
      StagePage.lines.push(text);
      if (StagePage.lines.length > StagePage.keep) StagePage.lines.shift();
      Module['stageLog'] = StagePage.lines;
    },
  },

  stage_web_log__deps: ['$StagePage'],
  stage_web_log: function(text) {
    text = UTF8ToString(text);
    StagePage.remember(text);
    console.log(text);
  },

  stage_web_system_log__deps: ['$StagePage'],
  stage_web_system_log: function(tag, text) {
    text = UTF8ToString(tag) + ': ' + UTF8ToString(text);
    StagePage.remember(text);
    console.info(text);
  },

  // A short pulse, where there is something to feel it with: the phone's vibrator, and
  // every gamepad that can rumble.
  stage_web_pulse: function(milliseconds) {
    if (navigator.vibrate) navigator.vibrate(milliseconds);
    var pads = navigator.getGamepads ? navigator.getGamepads() : [];
    for (var i = 0; i < pads.length; i++) {
      var actuator = pads[i] && pads[i].vibrationActuator;
      if (actuator && actuator.playEffect)
        actuator.playEffect('dual-rumble', {
          duration: milliseconds, strongMagnitude: 0.5, weakMagnitude: 1,
        }).catch(function () {});
    }
  },

  stage_web_raise_event: function(name, detail) {
    detail = UTF8ToString(detail);
    window.dispatchEvent(new CustomEvent(UTF8ToString(name), {
      detail: detail ? JSON.parse(detail) : null,
    }));
  },
});
