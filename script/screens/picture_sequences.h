// Picture sequences on the game screen: the manual's four pages, the ending
// roll shown before the title returns, and the brand logo of start-up.
#pragma once

// Opens on page 1; the previous and next buttons wrap, close or a right click
// leaves. Also runs from the menu inside the frame pump that dispatched the
// command; a request to open it while it is open is passed over.
void ManualViewer();
// "ed01".."ed08": each fades in over 17 frames, holds 5 s or until a decide
// press, and fades out over 17 frames.
void EndingRoll();
// "brand": fades in and out by 4 a frame (a left press ends a fade at once)
// around a 5 s hold. A request that arrives while it shows is dropped.
void BrandLogo();
