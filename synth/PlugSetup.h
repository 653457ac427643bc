#pragma once

class IPlugBase;

// Defines the 58 parameters from the parameter table (each at its default, no ParamChanged).
void DefineParamsFromTable(IPlugBase& plug);

// Writes the 85 factory presets into the first free slots, in bank order.
void FillFactoryBank(IPlugBase& plug);
