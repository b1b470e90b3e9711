/*
 * Gathers the program's display texts into one JSON object, under keys the page looks up. Each
 * group is an object or array opened by Key and closed before the next begins; sliders, products
 * and paces are written in loops over their lists, so they follow those lists in count and order.
 * The help document comes last, whole.
 */
#include "texts_json.h"

#include "chart_texts.h"
#include "control_captions.h"
#include "control_names.h"
#include "frame_paces.h"
#include "json_writer.h"
#include "lesson.h"
#include "picture_legend.h"
#include "window_texts.h"

std::string TextsJson(std::string_view helpDocument)
{
    TJsonWriter json;
    // String constants take Member's string branch; integers, such as a pace's fps, are written as
    // numbers.
    json.BeginObject()
        .Member("windowTitle", window_text::Title)
        .Member("observeTitle", observe_text::Title)
        .Member("marketCountCaption", window_text::MarketCount);
    // Keys come from CheckBoxNames by position, so position 0 must name the control that the
    // MoveMarkets caption belongs to; reordering the names alone pairs them wrongly.
    json.Key("checkBoxes")
        .BeginObject()
        .Member(CheckBoxNames[0], window_text::MoveMarkets)
        .Member(CheckBoxNames[1], window_text::ShowDistances)
        .Member(CheckBoxNames[2], window_text::ShowRent)
        .EndObject();
    // The same rule holds here: ButtonNames position 0 goes with Pause, 1 with DeleteMarkets, 2
    // with AttractRepel.
    json.Key("buttons")
        .BeginObject()
        .Member(ButtonNames[0], window_text::Pause)
        .Member(ButtonNames[1], window_text::DeleteMarkets)
        .Member(ButtonNames[2], window_text::AttractRepel)
        .EndObject();
    // One member per slider name, its caption found by the same index.
    json.Key("sliders").BeginObject();
    for (size_t i = 0; i < SliderNames.size(); ++i)
        json.Member(SliderNames[i], SliderCaption(i));
    json.EndObject();
    // The same keys as under sliders, with the plain name in place of the caption.
    json.Key("plainSliderNames").BeginObject();
    for (size_t i = 0; i < SliderNames.size(); ++i)
        json.Member(SliderNames[i], PlainSliderName(i));
    json.EndObject();
    // An array, not an object: position p holds the box caption of product p.
    json.Key("productBoxes").BeginArray();
    for (int32_t p = 0; p < ProductCount; ++p)
        json.String(ProductBoxCaption(p));
    json.EndArray();
    json.Key("groupBoxes")
        .BeginObject()
        .Member("pace", observe_text::Pace)
        .Member("figures", observe_text::Figures)
        .Member("legend", observe_text::Legend)
        .Member("landscape", observe_text::Landscape)
        .Member("lesson", LessonTexts.Heading)
        .EndObject();
    // One object a pace, in the order of FramePaces, its name found from its frame rate.
    json.Key("paces").BeginArray();
    for (const int32_t fps : FramePaces)
        json.BeginObject().Member("fps", fps).Member("name", observe_text::PaceName(fps)).EndObject();
    json.EndArray();
    // Members at the top level again, since every group above has been closed.
    json.Member("step", observe_text::Step)
        .Member("stepTooltip", observe_text::StepHint)
        .Member("framesPerSecond", observe_text::FramesPerSecond)
        .Member("frameLabel", observe_text::FrameCounterPattern);
    json.Key("seed")
        .BeginObject()
        .Member("caption", observe_text::Seed)
        .Member("tooltip", observe_text::SeedHint)
        .Member("random", observe_text::FreshSeed)
        .Member("randomTooltip", observe_text::FreshSeedHint)
        .EndObject();
    json.Key("menu")
        .BeginObject()
        .Member("observe", menu_text::Observe)
        .Member("saveSession", menu_text::SaveSession)
        .Member("openSession", menu_text::OpenSession)
        .Member("lastSession", menu_text::LastSession)
        .Member("savePicture", menu_text::SavePicture)
        .Member("handout", menu_text::SaveHandout)
        .Member("newLandscape", menu_text::NewLandscape)
        .Member("skip", menu_text::SkipPlayback)
        .Member("help", menu_text::Help)
        .EndObject();
    json.Key("playback")
        .BeginObject()
        .Member("playing", playback_text::Playing)
        .Member("held", playback_text::Held)
        .Member("skipping", playback_text::Skipping)
        .Member("skippedOutputs", playback_text::SkippedOutputs)
        .EndObject();
    // What only the page says: it has no file dialogs, and it can be given a session by address.
    json.Key("page")
        .BeginObject()
        .Member("lessons", "Lektionen")
        .Member("dropHint", "Eine Sitzungsdatei hierher ziehen: sie wird abgespielt.")
        .Member("sessionFile", menu_text::SessionFile)
        .Member("pictureFile", menu_text::PictureFile)
        .Member("foreignOrigin", "Die Sitzung %1 liegt auf einem anderen Server und wird nicht geladen.")
        .Member("sessionNotFetched", "Die Sitzung %1 ließ sich nicht laden: %2")
        .Member("close", "Schließen")
        .EndObject();
    // The heading is written here and under groupBoxes alike, from the same text.
    json.Key("lesson")
        .BeginObject()
        .Member("heading", LessonTexts.Heading)
        .Member("goOn", LessonTexts.GoOn)
        .Member("goOnHint", LessonTexts.GoOnHint)
        .Member("waitingNote", LessonTexts.WaitingNote)
        .Member("waitingState", LessonTexts.WaitingState)
        .EndObject();
    json.Key("rentDiagram")
        .BeginObject()
        .Member("title", rent_diagram_text::Title)
        .Member("distanceAxis", rent_diagram_text::DistanceAxis)
        .Member("rentAxis", rent_diagram_text::RentAxis)
        .Member("ringLimit", rent_diagram_text::RingLimit)
        .Member("explanation", rent_diagram_text::Explanation)
        .EndObject();
    json.Key("course")
        .BeginObject()
        .Member("title", course_text::Title)
        .Member("frameAxis", course_text::FrameAxis)
        .Member("swapsAxis", course_text::SwapsAxis)
        .Member("ringsLine", course_text::RingsLine)
        .Member("efficiencyLine", course_text::EfficiencyLine)
        .Member("swapsLine", course_text::SwapsLine)
        .Member("explanation", course_text::Explanation)
        .EndObject();
    json.Key("legend")
        .BeginObject()
        .Member("unplanted", UnplantedCaption)
        .Member("market", MarketCaption)
        .EndObject();
    // The help closes the outer object; the text returned has every container closed.
    json.Member("help", helpDocument).EndObject();
    return json.Text();
}
