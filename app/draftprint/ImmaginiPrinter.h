#pragma once
// The pictures the emergency draft draws on the printer: the ticked and the
// empty check box (16 x 16), the banner of the cover letter (727 x 158) and
// the footer band of the attachments page (624 x 69). Drawn by the program
// itself on first use, so no picture file has to travel with it.
#include <QImage>

struct FormImmaginiPrinter {
  QImage ImgCheck;
  QImage ImgUnCheck;
  QImage imgBannerPag1;
  QImage imgFooterPag2;
};

const FormImmaginiPrinter& ImmaginiPrinter();
