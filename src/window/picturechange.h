#pragma once

// What one animation tick changed about one picture on the window, so that
// the widget showing it is touched only for those.
struct PictureChange {
    bool visibility = false; // shown or hidden
    bool place = false;      // moved
    bool picture = false;    // another frame

    bool any() const { return visibility || place || picture; }
};
