#include "AppTestSupport.h"
class ListPagesTest : public QObject { Q_OBJECT };
VELTRANO_APP_TEST_MAIN(ListPagesTest)
#include "ListPagesTest.moc"
