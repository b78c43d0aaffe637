"""Window positions of the home screen's buttons on the art's own frame,
computed from their pictures as the main menu lays them out: the play
button, and the column of more fun, daily bonus and feedback (the heart).

    from home_places import home_places
    heart = home_places()["feedback"]
"""

from scenario import FRAME, picture_size


def home_places():
    W, H = FRAME
    more_w, _ = picture_size("1_MainMenu/more-fun-button.png")
    _, bonus_h = picture_size("1_MainMenu/button_dailybonus.png")
    _, news_h = picture_size("1_MainMenu/news-letter.png")
    _, feedback_h = picture_size("1_MainMenu/feedback-button.png")
    more = (0.5 * W + 0.6 * more_w, 0.45 * H)
    bonus = (more[0], more[1] - 1.3 * bonus_h)
    feedback = (bonus[0], bonus[1] - 1.3 * news_h - 1.3 * feedback_h)
    return {"play": (0.25 * W, 0.4 * H), "morefun": more, "bonus": bonus, "feedback": feedback}
