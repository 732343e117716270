#pragma once

class CBValue;

// The one undefined value that the flatness model hands out where it has no
// value (a rectangular point's angle, a single-line grid's width). Nobody
// changes it.
CBValue& NoValue();
