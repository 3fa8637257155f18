#pragma once

// Registers every screen and cell class the app creates by name (JSON resources name them bare).
void registerAppClasses();
