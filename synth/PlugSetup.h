#pragma once

namespace zelk::plug {
class IPlugBase;
}  // namespace zelk::plug

namespace zelk::synth {

// Defines the 58 parameters from the parameter table (each at its default, no ParamChanged).
void DefineParamsFromTable(plug::IPlugBase& plug);

// Writes the 85 factory presets into the first free slots, in bank order.
void FillFactoryBank(plug::IPlugBase& plug);

}  // namespace zelk::synth
