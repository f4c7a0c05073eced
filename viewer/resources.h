#pragma once
// Makes the viewer's resources known to the layer: its strings and icons, menu 128 and accelerators 128.
void LoadViewerResources();
