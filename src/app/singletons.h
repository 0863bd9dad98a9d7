// singletons.h -- creation of the seven records that live for the whole process.
#pragma once

// Creates them in their fixed order; false when memory ran out.
bool createSingletons();
