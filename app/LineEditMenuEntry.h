#pragma once

class QAction;

// The entries of a line edit's own menu have no names; they are known by Qt's own text, in the
// language in use ("&Undo", "&Redo", "&Paste"...).
bool isLineEditMenuEntry(const QAction *action, const char *text);
