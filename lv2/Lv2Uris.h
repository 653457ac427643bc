/*
 * Holds the names under which hosts and the editor know the plug-in and its data. The bundle's
 * Turtle text and the ids mapped at run time are built from these same constants, so both sides
 * agree; hosts identify a plug-in by its URI, so a changed one reads as a different plug-in.
 */
#pragma once

namespace zelk::lv2 {

// The plug-in's own URIs: its identity, its UI, the state property holding the program chunk
// and the messages between the plug-in and its editor.
inline constexpr const char* kPluginUri = "urn:varno:zelk";
inline constexpr const char* kUiUri = "urn:varno:zelk#ui";
// The program number follows in two digits, so program 7 ends in preset07.
inline constexpr const char* kPresetUriPrefix = "urn:varno:zelk#preset";
inline constexpr const char* kChunkUri = "urn:varno:zelk#chunk";

// The names from here to UiOn are message types; those after it are the property keys inside them.
inline constexpr const char* kMsgParamUri = "urn:varno:zelk#Param";
inline constexpr const char* kMsgKeyUri = "urn:varno:zelk#Key";
inline constexpr const char* kMsgKeyStateUri = "urn:varno:zelk#KeyState";
inline constexpr const char* kMsgBendUri = "urn:varno:zelk#Bend";
inline constexpr const char* kMsgWheelUri = "urn:varno:zelk#Wheel";
inline constexpr const char* kMsgPanicUri = "urn:varno:zelk#Panic";
inline constexpr const char* kMsgCableUri = "urn:varno:zelk#Cable";
inline constexpr const char* kMsgLightsUri = "urn:varno:zelk#Lights";
inline constexpr const char* kMsgUiOnUri = "urn:varno:zelk#UiOn";
inline constexpr const char* kPropIndexUri = "urn:varno:zelk#index";
inline constexpr const char* kPropValueUri = "urn:varno:zelk#value";
inline constexpr const char* kPropNoteUri = "urn:varno:zelk#note";
inline constexpr const char* kPropVelocityUri = "urn:varno:zelk#velocity";
inline constexpr const char* kPropOnUri = "urn:varno:zelk#on";
inline constexpr const char* kPropLevelsUri = "urn:varno:zelk#levels";
inline constexpr const char* kPropPortBehindUri = "urn:varno:zelk#portBehind";

}  // namespace zelk::lv2
