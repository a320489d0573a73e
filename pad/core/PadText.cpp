#include "PadText.h"

// A virtual destructor, so implementations can be deleted through PadText.
PadText::~PadText() = default;
