/*
 * Runs the instrument as a program of its own, from the saved state to the exit status. Run loads
 * settings and bank, opens the window, starts the audio, then waits until a stop is requested or
 * the driver fails. After that it stops the driver and saves both files. Leaving early, because of
 * a bad option or a window or driver that will not start, saves nothing.
 */
#include "standalone/StandaloneApp.h"

#include <chrono>
#include <sstream>
#include <thread>

#include "standalone/AlsaDriver.h"
#include "standalone/AlsaMidiInput.h"
#include "standalone/JackDriver.h"
#include "standalone/SettingsStore.h"
#include "standalone/StandalonePlug.h"
#include "standalone/StandaloneWindow.h"
#include "standalone/StopSignal.h"

using zelk::editor::SynthEditor;

namespace zelk::standalone {

namespace {

constexpr std::chrono::milliseconds kHeadlessPoll{100};

}  // namespace

StandaloneApp::StandaloneApp(const CommandLine& commandLine, std::ostream& out, std::ostream& err)
    : mCommandLine(commandLine), mOut(out), mErr(err) {}

std::unique_ptr<AudioDriver> StandaloneApp::ChooseDriver(const AudioSettings& settings) {
  // The server is looked for last, and only under auto with no device named; a named device under
  // auto means ALSA.
  const bool jack = settings.system == AudioSystem::kJack ||
                    (settings.system == AudioSystem::kAuto && settings.device.empty() &&
                     JackDriver::ServerRuns({}));
  if (jack) return std::make_unique<JackDriver>();
  return std::make_unique<AlsaDriver>();
}

// Each line of a text as a line of its own after the program's name.
void StandaloneApp::Report(const std::string& lines) {
  // An empty text prints nothing, so callers can pass on a result without testing it first.
  std::istringstream in(lines);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) mErr << "zelk: " << line << '\n';
  }
}

int StandaloneApp::ListDevices() {
  // The device option names a JACK server only when JACK was asked for.
  const std::string server = mCommandLine.audio == "jack" ? mCommandLine.device : std::string();
  if (!JackDriver::ListDevices(server, mOut)) mOut << "JACK: no server is running\n";
  if (!AlsaDriver::ListDevices(mOut)) mOut << "ALSA: no playback devices\n";
  if (!AlsaMidiInput::ListPorts(mOut)) mOut << "ALSA: no sequencer, no MIDI inputs\n";
  return 0;
}

std::string StandaloneApp::StartAudio(const AudioSettings& settings, StandalonePlug& plug) {
  mDriver = ChooseDriver(settings);
  const std::string failure = mDriver->Start(settings, plug);
  // A system or device that was named is not swapped for another: its failure is the answer.
  if (failure.empty() || settings.system != AudioSystem::kAuto || !settings.device.empty())
    return failure;
  // Under auto without a device named, ALSA was chosen because no JACK server ran, or the
  // server that ran a moment ago would not take Zelk: then ALSA is tried as well.
  if (dynamic_cast<JackDriver*>(mDriver.get()) == nullptr)
    return "no JACK server is running, and " + failure;
  // The JACK driver that failed is destroyed by this assignment, before ALSA starts.
  mDriver = std::make_unique<AlsaDriver>();
  const std::string alsa = mDriver->Start(settings, plug);
  return alsa.empty() ? alsa : failure + ", and " + alsa;
}

int StandaloneApp::Run() {
  if (mCommandLine.listDevices) return ListDevices();

  const SettingsStore store(SettingsStore::DefaultFolder());
  SessionSettings session;
  Report(store.LoadSettings(&session));
  std::string reason;
  // Applied on top of the saved settings. The result in session.audio is also what gets saved on
  // closing, so it carries over to the next run.
  if (!mCommandLine.ApplyTo(&session.audio, &reason)) {
    Report(reason);
    return kBadInput;
  }

  StandalonePlug plug;
  Report(store.LoadBank(plug));
  SynthEditor& editorSide = plug.EditorSide();
  if (session.viewKept) editorSide.PickView(session.view, session.keyboard, false);

  // Comes before the window and the audio, so that a stop requested while they start is seen by
  // the first check of the loop below.
  StopSignal::Install();
  // The window first: without a display nothing is played.
  std::unique_ptr<StandaloneWindow> window;
  if (!mCommandLine.noGui) {
    window = std::make_unique<StandaloneWindow>(plug);
    if (const std::string failure = window->Open(); !failure.empty()) {
      Report(failure);
      return kBadInput;
    }
  }
  if (const std::string failure = StartAudio(session.audio, plug); !failure.empty()) {
    Report(failure);
    return kBadInput;
  }
  Report(mDriver->Notes());
  // Flushed at once, so the line also shows promptly when the output goes to a pipe or file.
  mOut << "zelk: playing through " << mDriver->Name() << " at " << mDriver->SampleRate() << " Hz, "
       << mDriver->BufferFrames() << " frames a period\n"
       << std::flush;

  // Both waits below poll this; without a window a stop is noticed within about 100 ms.
  const auto stop = [this] { return StopSignal::Requested() || !mDriver->Failure().empty(); };
  int status = 0;
  if (window) {
    window->Run(stop);
    window->Close();
  } else {
    while (!stop()) std::this_thread::sleep_for(kHeadlessPoll);
  }
  const std::string lost = mDriver->Failure();
  // Stopped before the bank is saved, and before plug, which the driver was started with, goes out
  // of scope at the end of Run.
  mDriver->Stop();
  if (!lost.empty()) {
    Report(lost + "; the sound stopped");
    status = kDeviceLost;
  }
  // Follows the shell's convention and takes precedence over kDeviceLost: SIGTERM, number 15,
  // gives 143.
  if (StopSignal::Requested()) status = 128 + StopSignal::Number();

  // From now on the view is written to the settings file, even if none was kept before.
  session.viewKept = true;
  session.view = editorSide.Size();
  session.keyboard = editorSide.Keyboard();
  // Reached after a lost device as well, so the user's programs are kept. A failed save is
  // reported but does not alter the status.
  Report(store.SaveBank(plug));
  Report(store.SaveSettings(session));
  return status;
}

}  // namespace zelk::standalone
