// Placeholder so the math library has a translation unit until its sources land.
