#pragma once

// The page's style sheet and script, tools/replay/page.css and page.js, as built into
// orvant-replay.
extern const char* const PAGE_STYLE;
extern const char* const PAGE_SCRIPT;
