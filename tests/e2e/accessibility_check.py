#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The neltneuro developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The whole task through AT-SPI, as a screen reader's user does it: train, name a sample,
load it, recognize it, hear and read the result; then an error box read and closed.

    accessibility_check.py RUN_DIR READY_FILE

It listens for the announcements first and only then makes READY_FILE, for the program to be
started after it: Qt asks which events are listened for once, when its bridge connects, and
learns of later listeners from a signal it subscribes to only after asking, so a listener that
registers in between is never sent anything.
"""
import os
import sys
import time

import pyatspi
from gi.repository import GLib

RUN_DIR, READY_FILE = sys.argv[1], sys.argv[2]
failures = []
# libatspi gives up on a call that the program has not answered within 800 ms (from 15 s after
# its start), and the read then fails or comes back empty: on a busy machine the program may
# take longer than that, while it does answer. What is checked is what it answers.
CALL_TIMEOUT_MS = 30000
pyatspi.setTimeout(CALL_TIMEOUT_MS, CALL_TIMEOUT_MS)


def check(condition, what):
    print(("ok: " if condition else "FAIL: ") + what)
    if not condition:
        failures.append(what)


def pump(seconds):
    """Lets AT-SPI events arrive for a while."""
    context = GLib.MainContext.default()
    end = time.time() + seconds
    while time.time() < end:
        context.iteration(False)
        time.sleep(0.01)


def wait_for(find, what, seconds=30):
    end = time.time() + seconds
    while time.time() < end:
        found = find()
        if found is not None:
            return found
        pump(0.1)
    raise SystemExit(f"FAIL: {what} never appeared")


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == "neltneuro":
            return app
    return None


def child(parent, role, name=None):
    """The first descendant of the role (and name, if given)."""
    return pyatspi.findDescendant(
        parent, lambda a: a.getRoleName() == role and (name is None or a.name == name))


def window(role, name):
    def find():
        for w in application() or []:
            try:
                if w is not None and w.getRoleName() == role and w.name == name:
                    return w
            except GLib.GError:  # a window that closed while the list was read
                continue
        return None
    return find


def press(button):
    """Asks for the button's press. Qt answers at once and clicks later, from a timer (its
    animated click), so what the click does is waited for, never assumed after a pause."""
    action = button.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    action.doAction(names.index("Press") if "Press" in names else 0)


def settled(condition, seconds=30):
    """Whether the condition holds within the time, events arriving meanwhile."""
    end = time.time() + seconds
    while not condition():
        if time.time() > end:
            return False
        pump(0.05)
    return True


events = []
pyatspi.Registry.registerEventListener(lambda e: events.append(e),
                                       "object:property-change:accessible-name",
                                       "object:property-change:accessible-description",
                                       "object:property-change:accessible-value")
pump(0.5)
open(READY_FILE, "w").close()

app = wait_for(application, "the program on the accessibility bus")
host = wait_for(window("frame", "fmMain"), "the host window as a frame")
log = child(host, "text", "Журнал")
check(log is not None, "the host's memo is a text named «Журнал»")
press(wait_for(lambda: child(host, "push button", "Nelt"), "the Nelt button"))

recognizer = wait_for(window("dialog", "Распознавание образов"), "the recognizer dialog")
edit = child(recognizer, "text", "Имя образца")
area = child(recognizer, "canvas", "Область рисования")
picture = child(recognizer, "image")
chart = child(recognizer, "chart")
check(edit is not None and "Picture/" in edit.description,
      "the edit box is named and says which file it names")
check(area is not None and "100 × 100" in area.description, "the drawing area is a canvas")
check(picture is not None and "нет" in picture.name, "the picture box is an image, empty")
check(chart is not None and chart.name == "Выходы сети", "the chart is a chart")
slider = child(recognizer, "slider")
check(slider is not None and "распознавания ещё не было" in slider.name and
      not slider.getState().contains(pyatspi.STATE_ENABLED),
      "the iteration slider says it has nothing to show yet: " + (slider.name if slider else ""))
# Disabled, it takes no value from an assistive tool either.
slider.queryValue().currentValue = 5
pump(0.5)
check(slider.queryValue().currentValue == 50 and "распознавания ещё не было" in slider.name and
      chart.description == "Распознавания ещё не было",
      "the disabled slider refuses a value: {} {}".format(slider.queryValue().currentValue,
                                                         chart.description))


def unnamed(root):
    """What a reader finds on the screen without a name, and every filler."""
    found = pyatspi.findAllDescendants(
        root, lambda a: a.getRoleName() == "filler" or
        (not a.name and a.getState().contains(pyatspi.STATE_SHOWING)))
    return [f"{a.getRoleName()} «{a.name}» in {a.parent.getRoleName()} «{a.parent.name}»"
            for a in found]


check(not unnamed(recognizer), "every control named, none a filler: {}".format(unnamed(recognizer)))
controls = [r.getTarget(0) for r in slider.getRelationSet()
            if r.getRelationType() == pyatspi.RELATION_CONTROLLER_FOR]
check([(c.getRoleName(), c.name) for c in controls] == [("chart", chart.name)],
      "the slider controls the chart: {}".format([(c.getRoleName(), c.name) for c in controls]))

press(child(recognizer, "push button", "Обучить"))
check(settled(lambda: area.description.endswith("чёрных 0")),
      "training clears the area: " + area.description)
text = edit.queryEditableText()
text.setTextContents("2")
check(settled(lambda: edit.queryText().getText(0, -1) == "2"),
      "the sample's name set through EditableText")
press(child(recognizer, "push button", "Загрузить"))
check(settled(lambda: not area.description.endswith("чёрных 0")),
      "the loaded sample is drawn: " + area.description)

events.clear()
press(child(recognizer, "push button", "Распознать"))
check(settled(lambda: recognizer.name == "2"), "the caption reads the winner: " + recognizer.name)


def heard():
    return [(e.type, e.source.name if e.source else "") for e in events]


# Each announcement is waited for: it travels through the bus after the change it tells of.
check(settled(lambda: any(t.endswith("accessible-name") and n == "2" for t, n in heard())),
      "the new caption is announced: {}".format(heard()))
check(settled(lambda: any(t.endswith("accessible-description") and
                          n.startswith("Выходы сети: победил образ 2") for t, n in heard())),
      "the chart's new description is announced")
check(settled(lambda: any(t.endswith("accessible-name") and n == "Итерация 50 из 50"
                          for t, n in heard())),
      "the slider's new name is announced: {}".format(heard()))
settled(lambda: "победил образ 2" in chart.description)
outputs = chart.description
check("победил образ 2" in outputs and all(f"образ {k}:" in outputs for k in range(6)),
      "the chart tells the six outputs and the winner: " + outputs)
check("83\u2009376,34" in outputs, "in the numbers the tooltips show")
check(settled(lambda: picture.name == "Образ 2 (2.bmp)"),
      "the picture names what it shows: " + picture.name)

# The slider steps through the competition: set to iteration 12, it names it, reads the six
# values, and the chart tells them; back at 50 the chart's outputs are the recognition's.
value = slider.queryValue()
check(slider.name == "Итерация 50 из 50" and value.currentValue == 50 and
      slider.description.startswith("победил образ 2, отрыв ") and
      slider.description.count("образ ") == 6 + 1, "the slider at the outputs: " + slider.name)
events.clear()
value.currentValue = 12
pump(1)
check(slider.name == "Итерация 12 из 50", "the slider names the iteration: " + slider.name)
check(all(f"образ {k}:" in slider.description for k in range(6)) and
      slider.description.startswith("лидирует образ ") and
      slider.description != outputs, "the slider reads who leads and the six values: " +
      slider.description)
check(chart.description.startswith("Итерация 12 из 50: лидирует образ ") and
      "победил" not in chart.description, "the chart tells them: " + chart.description)
# Its new name reaches a reader before its new value, so that one that keeps names hears the
# new iteration's when it hears of the value.
told = [e.type.split(":")[-1] for e in events if e.source and e.source.getRoleName() == "slider"]
check("accessible-value" in told and "accessible-name" in told and
      told.index("accessible-name") < told.index("accessible-value"),
      "the new iteration's name is announced before its value: {}".format(told))
value.currentValue = 50
pump(0.5)
check(chart.description == outputs, "back at 50 the chart tells the outputs again")

# The competition's course, opened by the button after the slider: its chart tells the
# iteration shown, and its scale choice and copy button are found by name; nothing in it is an
# unnamed filler.
press(child(recognizer, "push button", "Ход конкуренции…"))
course = wait_for(window("dialog", "Ход конкуренции"), "the course's window")
course_chart = child(course, "chart", "Ход конкуренции по итерациям")
check(course_chart is not None and
      settled(lambda: course_chart.description.startswith("Итерация 50 из 50: образ 0: ")),
      "the course's chart tells the iteration shown: " +
      (course_chart.description if course_chart else ""))
for role, name in [("radio button", "Значения"), ("radio button", "Отклонения от среднего"),
                   ("radio button", "Сумма и разброс (лог.)"), ("push button", "Копировать таблицу")]:
    check(child(course, role, name) is not None, f"the course's {role} «{name}»")
unnamed = pyatspi.findAllDescendants(
    course, lambda a: a.getRoleName() == "filler" and not a.name and
    a.getState().contains(pyatspi.STATE_SHOWING))
check(not unnamed, f"no unnamed filler in the course: {len(unnamed)}")

text.setTextContents("нет такого")
press(child(recognizer, "push button", "Загрузить"))
box = wait_for(window("dialog", "neltneuro"), "the error box")
# Under the error box the slider takes no value from an assistive tool.
value.currentValue = 20
pump(0.5)
check(value.currentValue == 50, "under the error box the slider keeps its value: {}".format(
    value.currentValue))
message = child(box, "text")
expected = 'Cannot open file "{}". No such file or directory'.format(
    os.path.join(os.path.realpath(RUN_DIR), "Picture", "нет такого.bmp"))
check(message is not None and message.queryText().getText(0, -1) == expected,
      "the error box's text can be read")
buttons = [b for b in pyatspi.findAllDescendants(box, lambda a: a.getRoleName() == "push button")]
check(len(buttons) == 1, "the error box has one button: " + ", ".join(b.name for b in buttons))
press(buttons[0])
wait_for(lambda: None if window("dialog", "neltneuro")() else True, "the error box closing")
check(settled(lambda: recognizer.name == "2"), "the recognizer goes on: " + recognizer.name)

print("accessibility: {} failed".format(len(failures)))
sys.exit(1 if failures else 0)
