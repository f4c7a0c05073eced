#pragma once
// Word wrap in time that grows with the length of a line, not with its square. Qt's own layout looks for
// the end of a word before it decides that the word does not fit, and falls back to wrapping anywhere
// only then; on a line of a megabyte without a space every line of the screen walks the rest of the
// text, and a window showing it freezes for minutes. The layout wraps exactly as Qt's own does (at word
// boundaries, anywhere within a word wider than the window); only the text is never changed, so the
// lines it shows are the lines saved.
class QPlainTextEdit;

// Gives the editor an empty document laid out this way.
void UseLongLineLayout(QPlainTextEdit* edit);
